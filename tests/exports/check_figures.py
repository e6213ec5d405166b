#!/usr/bin/python3
"""One set of figures: for random debt lists of every kind, with and without
priorities, owezap-cli's accelerate, compare, amortize and the PDF report give the
same interest, savings and months, as the program's one rule has them:

- the acceleration's Total Interest is the debts' stored totals, and its Savings
  that less its interest after;
- the listing (amortize, the report's amortization) counts interest month by month:
  its interest before is what "Minimums only" of compare pays, its interest after
  what the way it ran pays, and its savings that way's Saved;
- every shown difference is the difference of the shown figures, to the cent.

Usage: check_figures.py --cli OWEZAP-CLI --lists OWEZAP-RANDOM-LISTS --work DIR
                        [--count N] [--seed S]"""

import argparse
import pathlib
import re
import shutil
import subprocess
import sys

TODAY = "2026-12-20"
WAYS = ("share", "snowball", "avalanche")


def cents(text):
    return round(float(text.replace("$", "")) * 100)


def run(*command):
    return subprocess.run([str(c) for c in command], capture_output=True, text=True)


def pairs(text):
    """'Total Interest After Acceleration 28264.35' lines as {label: cents}."""
    figures = {}
    for line in text.splitlines():
        match = re.fullmatch(r"(.*?) (-?[0-9]+(?:\.[0-9]+)?)", line.strip())
        if match:
            figures[match.group(1)] = match.group(2)
    return figures


def compare_rows(text):
    rows = {}
    for line in text.splitlines():
        method, months, interest, saved, _first = line.split("\t")
        rows[method] = (months, interest, saved)
    return rows


def report_figures(pdf):
    """The report's acceleration and amortization figures, from the pages before its listing."""
    text = run("pdftotext", "-layout", "-f", "1", "-l", "30", pdf, "-").stdout
    # The heading may open a page, after pdftotext's form feed.
    parts = re.split(r"^\f?Amortization$", text, maxsplit=1, flags=re.M)
    acceleration, listing = parts[0], parts[1] if len(parts) > 1 else ""
    figures = {}
    for label in ("Total Debt", "Total Interest", "Total Interest After Acceleration", "Savings"):
        match = re.search(r"^" + re.escape(label) + r" +\$([0-9.]+)\s*$", acceleration, re.M)
        if match:
            figures[label] = match.group(1)
    match = re.search(r"^Total Cost +\$([0-9.]+) +\$([0-9.]+)\s*$", listing, re.M)
    if match:
        figures["Total Cost Before"], figures["Total Cost After"] = match.groups()
    match = re.search(r"^Savings +\$([0-9.]+)\s*$", listing, re.M)
    if match:
        figures["Listing Savings"] = match.group(1)
    return figures


class Checker:
    def __init__(self, args):
        self.args = args
        self.faults = []
        self.checked = 0

    def expect(self, name, what, got, wanted):
        if got != wanted:
            self.faults.append(f"{name}: {what}: {got} != {wanted}")

    def list_figures(self, path, extra, way, work):
        amortize = run(self.args.cli, "amortize", path, "--extra", extra, "--method", way, "--today", TODAY,
                       "--dir", work)
        if amortize.returncode != 0:
            return None
        return pairs(amortize.stdout)

    def check(self, path, extra):
        name = f"{path.name} with {extra} extra"
        accelerate = run(self.args.cli, "accelerate", path, "--extra", extra)
        compare = run(self.args.cli, "compare", path, "--extra", extra)
        if accelerate.returncode != 0 or compare.returncode != 0:
            return
        rows = compare_rows(compare.stdout)
        if any(row[0] == "never" for row in rows.values()):
            return
        work = pathlib.Path(self.args.work) / path.stem
        shutil.rmtree(work, ignore_errors=True)
        work.mkdir(parents=True)
        acceleration = {label: cents(value) for label, value in pairs(accelerate.stdout).items()
                        if label in ("Total Debt", "Total Interest", "Total Interest After Acceleration", "Savings")}
        if len(acceleration) != 4:
            self.faults.append(f"{name}: accelerate printed {accelerate.stdout[:200]!r}")
            return
        self.checked += 1
        self.expect(name, "acceleration's savings = its total interest less its interest after",
                    acceleration["Savings"],
                    acceleration["Total Interest"] - acceleration["Total Interest After Acceleration"])
        principal = acceleration["Total Debt"]
        minimums = rows["minimums"]
        for way in WAYS:
            listing = self.list_figures(path, extra, way, work)
            if listing is None:
                self.faults.append(f"{name}: amortize --method {way} refused what compare computed")
                continue
            months, interest, saved = rows[way]
            before = cents(listing["Total Cost Before"])
            after = cents(listing["Total Cost After"])
            self.expect(name, f"{way}: minimums' interest = the listing's interest before",
                        cents(minimums[1]), before - principal)
            self.expect(name, f"{way}: minimums' months = the listing's months before",
                        minimums[0], listing["Months Before"])
            self.expect(name, f"{way}: its interest = the listing's interest after", cents(interest),
                        after - principal)
            self.expect(name, f"{way}: its months = the listing's months after", months, listing["Months After"])
            self.expect(name, f"{way}: its Saved = the listing's savings", cents(saved), cents(listing["Savings"]))
            self.expect(name, f"{way}: the listing's savings = its cost before less its cost after",
                        cents(listing["Savings"]), before - after)
            if way == "share":
                shown_after = acceleration["Total Interest After Acceleration"]
                if shown_after < acceleration["Total Interest"]:
                    self.expect(name, "the acceleration's interest after = the listing's", shown_after,
                                after - principal)
                pdf = work / "report.pdf"
                export = run(self.args.cli, "export", path, "--extra", extra, "--kind", "pdf", "-o", pdf,
                             "--today", TODAY)
                if export.returncode != 0:
                    self.faults.append(f"{name}: export refused what amortize computed: {export.stderr.strip()}")
                    continue
                report = report_figures(pdf)
                for label in ("Total Debt", "Total Interest", "Total Interest After Acceleration", "Savings"):
                    self.expect(name, f"the report's {label} = accelerate's", cents(report.get(label, "-1")),
                                acceleration[label])
                for label in ("Total Cost Before", "Total Cost After"):
                    self.expect(name, f"the report's {label} = amortize's", cents(report.get(label, "-1")),
                                cents(listing[label]))
                self.expect(name, "the report's listing savings = amortize's",
                            cents(report.get("Listing Savings", "-1")), cents(listing["Savings"]))
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--lists", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--count", type=int, default=60)
    parser.add_argument("--seed", type=int, default=27)
    args = parser.parse_args()
    lists = pathlib.Path(args.work) / "lists"
    shutil.rmtree(lists, ignore_errors=True)
    lists.mkdir(parents=True)
    made = run(args.lists, lists, args.count, args.seed)
    if made.returncode != 0:
        print(f"FAIL: {args.lists} failed: {made.stderr}")
        return 1
    checker = Checker(args)
    # The sample list first: its figures are the ones the README and the screenshots show.
    sample = pathlib.Path(__file__).resolve().parent.parent / "data" / "sample_debts.dbt"
    checker.check(sample, "150")
    for path in sorted(lists.glob("list-*.dbt")):
        extra = path.with_suffix(".extra").read_text().strip()
        checker.check(path, extra)
    for fault in checker.faults:
        print("FAIL:", fault)
    print(f"{checker.checked} lists checked, {len(checker.faults)} figures disagree")
    if checker.checked < args.count // 3:
        print("FAIL: too few lists could be computed to check anything")
        return 1
    return 1 if checker.faults else 0


if __name__ == "__main__":
    sys.exit(main())
