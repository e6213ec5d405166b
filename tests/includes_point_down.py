#!/usr/bin/env python3
"""includes_point_down.py SOURCE_DIR: every #include "folder/file.h" between the
program's folders points down the order below; fails naming each one that does not.

A folder's ui/ (its windows) stands apart from its domain code: the windows of every
folder stand above the domain code of all of them. tests/, bench/ and tools/ stand on
everything and are not checked."""
import os
import re
import sys

# Bottom first: the window system layer and the ground, the domain, its windows, the
# two programs.
ORDER = """
    platform framework
    text calendar storage display plan
    tutorial debts acceleration amortization exports order
    resources
    tutorial/ui debts/ui acceleration/ui amortization/ui exports/ui order/ui
    cli application
""".split()
ABOVE_ALL = {"tests", "bench", "tools"}
SOURCE = (".h", ".cpp", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer(path):
    """The layer of a path inside the tree, "debts/ui" or "debts", or None."""
    parts = path.split("/")
    if len(parts) > 2 and "/".join(parts[:2]) in ORDER:
        return "/".join(parts[:2])
    return parts[0] if parts[0] in ORDER or parts[0] in ABOVE_ALL else None


def sources(root):
    """Every source file of the tree but those of ABOVE_ALL and of build trees."""
    for top in sorted(os.listdir(root)):
        folder = os.path.join(root, top)
        if top.startswith(".") or top in ABOVE_ALL or not os.path.isdir(folder):
            continue
        if os.path.exists(os.path.join(folder, "CMakeCache.txt")):
            continue
        for where, _, files in sorted(os.walk(folder)):
            for name in sorted(files):
                if name.endswith(SOURCE):
                    yield os.path.relpath(os.path.join(where, name), root)


def main(root):
    faults = []
    for path in sources(root):
        own = layer(path)
        if own is None:
            fault = f"{path.split('/')[0]}/ has no place in the order: add it to ORDER in {sys.argv[0]}"
            if fault not in faults:
                faults.append(fault)
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for included in INCLUDE.findall(source.read()):
                target = layer(included)
                if target in ABOVE_ALL or (target in ORDER and ORDER.index(target) > ORDER.index(own)):
                    faults.append(f"{path} includes {included} which stands above it")
    for fault in faults:
        print(fault)
    if faults:
        print("The order, bottom first:", " ".join(ORDER))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
