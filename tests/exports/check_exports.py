#!/usr/bin/python3
"""Reads owezap-cli's exports with the programs made for their formats: Python's
icalendar package and libical's parser for the .ics, Python's csv module for the
CSV files, poppler's pdftotext, pdfinfo and pdftoppm for the PDF. Compares what they
read with the amortization's own report files, amort.dat and plan.dat."""

import argparse
import csv
import datetime
import calendar as months
import os
import pathlib
import re
import select
import subprocess
import sys
import time
import unicodedata
import unittest

import icalendar

ARGS = None
TODAY = "2026-12-20"
EXTRA = "100"


def run(*command, **options):
    result = subprocess.run([str(c) for c in command], capture_output=True, **options)
    if result.returncode != 0:
        raise AssertionError(f"{command} failed with {result.returncode}: {result.stderr.decode(errors='replace')}")
    return result.stdout


def cli(*arguments):
    return run(ARGS.cli, *arguments).decode()


def calendar_day(month, day, year):
    return datetime.date(year, month, min(day, months.monthrange(year, month)[1]))


def plan_dat(path):
    """(date, text) per line, the text without the blank after the year."""
    entries = []
    for line in path.read_text().splitlines():
        if not line.strip():
            continue
        month, day, year, text = line.split(" ", 3)
        entries.append((calendar_day(int(month), int(day), int(year)), text.strip()))
    return entries


def plan_order(entries):
    """The main window's order: by date, the entries of one date newest first."""
    by_date = {}
    for entry in entries:
        by_date.setdefault(entry[0], []).insert(0, entry)
    return [entry for date in sorted(by_date) for entry in by_date[date]]


def libical_events(path):
    lines = run(ARGS.ical_events, path).decode().splitlines()
    return [tuple(line.split("\t")) for line in lines]


def icalendar_events(path):
    parsed = icalendar.Calendar.from_ical(path.read_bytes())
    return [component for component in parsed.walk() if component.name == "VEVENT"]


class DebtListExports(unittest.TestCase):
    """The exports of a debt list read back as amortize's report files of the same
    list, extra amount and way of paying off, and name that way."""
    METHOD = []
    WAY = "Owezap: by share of interest"

    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(ARGS.work) / ("debt-list" + "-".join([""] + cls.METHOD[1:]))
        cls.work.mkdir(parents=True, exist_ok=True)
        cls.debts = pathlib.Path(ARGS.data) / "sample_debts.dbt"
        cls.amortized = cli("amortize", cls.debts, "--extra", EXTRA, *cls.METHOD, "--today", TODAY, "--dir", cls.work)
        cls.accelerated = cls.acceleration_totals()
        cls.plan = plan_order(plan_dat(cls.work / "plan.dat"))
        for kind, name, more in [("ics", "plan.ics", ["--remind-days", "3"]), ("plan-csv", "plan.csv", []),
                                 ("listing-csv", "listing.csv", []), ("pdf", "report.pdf", [])]:
            cli("export", cls.debts, "--extra", EXTRA, *cls.METHOD, "--kind", kind, "--today", TODAY, *more,
                "-o", cls.work / name)

    @classmethod
    def acceleration_totals(cls):
        """Total Debt, Total Interest, Total Interest After Acceleration and Savings,
        one "LABEL VALUE" a line."""
        return cli("accelerate", cls.debts, "--extra", EXTRA)

    def test_listing_csv_and_report_name_the_way_of_paying_off(self):
        with open(self.work / "listing.csv", newline="", encoding="utf-8") as file:
            ways = {row["Way of Paying Off"] for row in csv.DictReader(file)}
        self.assertEqual(ways, {self.WAY})
        text = unicodedata.normalize("NFKC", run("pdftotext", "-layout", "-l", "1", self.work / "report.pdf", "-").decode())
        text = " ".join(text.split())
        self.assertIn("Way of paying off: " + self.WAY, text)

    def test_calendar_events_are_the_plan_for_both_readers(self):
        events = icalendar_events(self.work / "plan.ics")
        self.assertEqual(len(events), len(self.plan))
        self.assertGreater(len(events), 100)
        read = [(event.decoded("DTSTART"), str(event["SUMMARY"])) for event in events]
        self.assertEqual(read, self.plan)
        uids = [str(event["UID"]) for event in events]
        self.assertEqual(len(set(uids)), len(uids))
        for event in events:
            self.assertIsInstance(event.decoded("DTSTART"), datetime.date)
            self.assertEqual(event.decoded("DTEND") - event.decoded("DTSTART"), datetime.timedelta(days=1))
            alarms = [c for c in event.walk() if c.name == "VALARM"]
            self.assertEqual(len(alarms), 1)
            self.assertEqual(alarms[0].decoded("TRIGGER"), datetime.timedelta(days=-3))
            self.assertIn("DTSTAMP", event)
        libical = libical_events(self.work / "plan.ics")
        self.assertEqual(libical, [(uid, date.strftime("%Y%m%d"), "date", summary, str(-3 * 86400))
                                   for uid, (date, summary) in zip(uids, self.plan)])

    def test_calendar_exported_again_keeps_its_uids(self):
        again = self.work / "again.ics"
        cli("export", self.debts, "--extra", EXTRA, *self.METHOD, "--kind", "ics", "--today", TODAY, "-o", again)
        first = [str(e["UID"]) for e in icalendar_events(self.work / "plan.ics")]
        self.assertEqual([str(e["UID"]) for e in icalendar_events(again)], first)

    def test_calendar_lines_end_in_crlf_within_75_octets(self):
        data = (self.work / "plan.ics").read_bytes()
        self.assertTrue(data.endswith(b"\r\n"))
        for line in data.split(b"\r\n")[:-1]:
            self.assertNotIn(b"\n", line)
            self.assertLessEqual(len(line), 75)

    def test_plan_csv_reads_back_as_the_plan(self):
        with open(self.work / "plan.csv", newline="", encoding="utf-8") as file:
            rows = list(csv.reader(file))
        self.assertEqual(rows[0], ["Date", "Amount", "Debt", "Text"])
        expected = []
        for date, text in self.plan:
            amount, name = re.fullmatch(r"pay \$(\d+\.\d\d) to\s+(.*)", text).groups()
            expected.append([date.isoformat(), amount, name, text])
        self.assertEqual(rows[1:], expected)

    def test_listing_csv_reads_back_as_amort_dat(self):
        with open(self.work / "listing.csv", newline="", encoding="utf-8") as file:
            rows = list(csv.DictReader(file))
        lines = [line for line in (self.work / "amort.dat").read_text().splitlines() if line.strip()]
        number = r"\s*(-?\d+\.\d\d)"
        before = re.compile(r"\s*(\d+)/\s*(\d+)/(\d{4})  " + number * 5 + r" \s*(.*)")
        after = re.compile(r"Accelerated " + number * 5 + r" \s*accelerated")
        columns = ["Payment", "Principle", "Interest", "Balance", "Tot. Int."]
        at = 0
        for row in rows:
            if row["Payment"]:
                match = before.fullmatch(lines[at])
                self.assertIsNotNone(match, lines[at])
                month, day, year = (int(g) for g in match.groups()[:3])
                self.assertEqual(row["Date"], calendar_day(month, day, year).isoformat())
                self.assertEqual([row[c] for c in columns], list(match.groups()[3:8]))
                self.assertEqual(row["Name of Debt"], match.group(9))
                at += 1
            if row["Accelerated Payment"]:
                match = after.fullmatch(lines[at])
                self.assertIsNotNone(match, lines[at])
                self.assertEqual([row["Accelerated " + c] for c in columns], list(match.groups()))
                at += 1
        self.assertEqual(at, len(lines))
        self.assertGreater(len(rows), 100)

    def test_pdf_holds_totals_plan_and_page_numbers(self):
        pdf = self.work / "report.pdf"
        info = run("pdfinfo", pdf).decode()
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        self.assertGreater(pages, 1)
        # Fonts set "fi" and "fl" as ligatures, which pdftotext hands back as one character.
        text = unicodedata.normalize("NFKC", run("pdftotext", "-layout", pdf, "-").decode())
        text = " ".join(text.split())
        for line in self.accelerated.splitlines()[:4] + self.amortized.splitlines():
            label, value = line.rsplit(" ", 1)
            self.assertIn(value, text, line)
        for date, entry in self.plan:
            self.assertIn(" ".join(f"{date:%B} {date.day}, {date.year} {entry}".split()), text)
        for page in range(1, pages + 1):
            self.assertIn(f"Page {page} of {pages}", text)
        self.assertIn("Owezap report", text)
        self.assertIn("Made December 20, 2026", text)
        self.assertIn(str(self.debts), text)
        run("pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, self.work / "report-page-1")
        self.assertGreater((self.work / "report-page-1.png").stat().st_size, 5000)


class AvalancheExports(DebtListExports):
    METHOD = ["--method", "avalanche"]
    WAY = "Avalanche: highest rate first"

    @classmethod
    def acceleration_totals(cls):
        """The share of interest's lines with avalanche's interest, as compare has it."""
        totals = dict(line.rsplit(" ", 1) for line in cli("accelerate", cls.debts, "--extra", EXTRA).splitlines()[:4])
        rows = {line.split("\t")[0]: line.split("\t") for line in cli("compare", cls.debts, "--extra", EXTRA).splitlines()}
        after = rows["avalanche"][2]
        if after == totals["Total Interest After Acceleration"]:
            raise AssertionError("avalanche pays the same interest as the share of interest: no test of the way")
        totals["Total Interest After Acceleration"] = after
        cents = round(float(totals["Total Interest"]) * 100) - round(float(after) * 100)
        totals["Savings"] = f"{cents // 100}.{cents % 100:02d}"
        return "".join(f"{label} {value}\n" for label, value in totals.items())


def pdf_creation_date(path):
    info = run("pdfinfo", "-isodates", path, env=dict(os.environ, TZ="UTC")).decode()
    return re.search(r"^CreationDate:\s+(\S+)", info, re.M).group(1)


class ReproduciblePdf(unittest.TestCase):
    """The report made twice from the same input is the same file; its creation date is
    the given day, or SOURCE_DATE_EPOCH when no day is given, never the clock."""

    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(ARGS.work) / "reproducible"
        cls.work.mkdir(parents=True, exist_ok=True)
        cls.debts = pathlib.Path(ARGS.data) / "sample_debts.dbt"

    def export(self, name, *more, epoch=None):
        env = {key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"}
        if epoch is not None:
            env["SOURCE_DATE_EPOCH"] = epoch
        run(ARGS.cli, "export", self.debts, "--extra", EXTRA, "--kind", "pdf", *more, "-o", self.work / name, env=env)
        return self.work / name

    def test_the_same_day_gives_the_same_bytes(self):
        first = self.export("first.pdf", "--today", TODAY)
        # So that a second of the clock in the file would show. select, not sleep:
        # Python's sleep fails under libfaketime (make test-clock).
        started = int(time.time())
        while int(time.time()) == started:
            select.select([], [], [], 0.05)
        second = self.export("second.pdf", "--today", TODAY)
        self.assertEqual(first.read_bytes(), second.read_bytes())
        self.assertEqual(pdf_creation_date(first), TODAY + "T00:00:00Z")

    def test_source_date_epoch_stands_in_for_the_clock_but_not_for_a_given_day(self):
        cases = [("epoch only", [], "1700000000", "2023-11-14T22:13:20Z"),
                 ("day and epoch", ["--today", TODAY], "1700000000", TODAY + "T00:00:00Z"),
                 ("epoch 0", [], "0", "1970-01-01T00:00:00Z")]
        for what, more, epoch, expected in cases:
            with self.subTest(what):
                self.assertEqual(pdf_creation_date(self.export("epoch.pdf", *more, epoch=epoch)), expected)
        again = self.export("epoch-again.pdf", "--today", TODAY, epoch="1700000000")
        self.assertEqual(again.read_bytes(), self.export("plain.pdf", "--today", TODAY).read_bytes())

    def test_a_source_date_epoch_that_is_no_number_is_refused(self):
        env = dict(os.environ, SOURCE_DATE_EPOCH="17e8")
        (self.work / "refused.pdf").unlink(missing_ok=True)
        result = subprocess.run([str(ARGS.cli), "export", str(self.debts), "--extra", EXTRA, "--kind", "pdf",
                                 "-o", str(self.work / "refused.pdf")], capture_output=True, env=env)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b'SOURCE_DATE_EPOCH "17e8" is not a whole number of seconds', result.stderr)
        self.assertFalse((self.work / "refused.pdf").exists())


class PlanFileWithAnAwkwardName(unittest.TestCase):
    NAME = ("Caf\u00e9 card, \"gold\"; back\\slash " + "x" * 100)[:100]

    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(ARGS.work) / "plan-file"
        cls.work.mkdir(parents=True, exist_ok=True)
        cls.texts = [f"pay $12.34 to {cls.NAME}", "call the bank, then; wait\\"]
        (cls.work / "awkward.pln").write_bytes(
            f"1 31 2027  {cls.texts[0]}\r\n2 31 2027  {cls.texts[1]}\r\n".encode())
        cli("export", "--plan", cls.work / "awkward.pln", "--kind", "ics", "--remind-days", "2",
            "--today", TODAY, "-o", cls.work / "awkward.ics")
        cli("export", "--plan", cls.work / "awkward.pln", "--kind", "plan-csv", "--today", TODAY,
            "-o", cls.work / "awkward.csv")

    def test_both_readers_get_the_name_back(self):
        self.assertEqual(len(self.NAME), 100)
        events = icalendar_events(self.work / "awkward.ics")
        self.assertEqual([str(e["SUMMARY"]) for e in events], self.texts)
        self.assertEqual([e.decoded("DTSTART") for e in events], [datetime.date(2027, 1, 31), datetime.date(2027, 2, 28)])
        self.assertEqual(str(events[0]["DESCRIPTION"]), f"Amount: $12.34\nDebt: {self.NAME}")
        libical = libical_events(self.work / "awkward.ics")
        self.assertEqual([(e[1], e[3], e[4]) for e in libical],
                         [("20270131", self.texts[0], str(-2 * 86400)), ("20270228", self.texts[1], str(-2 * 86400))])
        data = (self.work / "awkward.ics").read_bytes()
        self.assertIn(b"\r\n ", data)   # the long lines were folded
        for line in data.split(b"\r\n")[:-1]:
            self.assertLessEqual(len(line), 75)
            line.decode("utf-8")   # never cut inside a character

    def test_csv_gets_the_name_back(self):
        with open(self.work / "awkward.csv", newline="", encoding="utf-8") as file:
            rows = list(csv.reader(file))
        self.assertEqual(rows[1:], [["2027-01-31", "12.34", self.NAME, self.texts[0]],
                                    ["2027-02-28", "", "", self.texts[1]]])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--ical-events", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--work", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
