#!/usr/bin/env python3
"""Runs the layer check (or, with --check, another check of this folder) on a
fixture tree, whose files break the rules in the forms the check knows, and
fails unless it reports exactly the findings in FIXTURE.expected beside the
tree: a form the check stops seeing, or a false finding, shows as a
difference.

Usage: check_layers_test.py [--check SCRIPT] FIXTURE [QT_HEADERS]
"""

import difflib
import pathlib
import subprocess
import sys

arguments = sys.argv[1:]
check = "check_layers.py"
if arguments[:1] == ["--check"] and len(arguments) >= 2:
    check = arguments[1]
    arguments = arguments[2:]
if len(arguments) not in (1, 2):
    print(__doc__.strip().splitlines()[-1])
    sys.exit(2)
here = pathlib.Path(__file__).resolve().parent
fixture = arguments[0]
found = subprocess.run([sys.executable, str(here / check), str(here / fixture), *arguments[1:]],
                       capture_output=True, text=True)
expected = (here / f"{fixture}.expected").read_text(encoding="utf-8")
if found.returncode == 1 and found.stdout == expected:
    print(f"{check} reports everything planted in {fixture}")
    sys.exit(0)
print(f"exit code {found.returncode} (1 expected)")
sys.stdout.writelines(difflib.unified_diff(expected.splitlines(True), found.stdout.splitlines(True),
                                           f"{fixture}.expected", f"{check} {fixture}"))
print(found.stderr, end="")
sys.exit(1)
