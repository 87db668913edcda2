#!/usr/bin/env python3
"""Runs the layer check on the fixture tree, whose files break the layers in
every form the check knows, and fails unless it reports exactly the findings
in upward.expected: a form the check stops seeing, or a false finding, shows
as a difference.

Usage: check_layers_test.py [QT_HEADERS]
"""

import difflib
import pathlib
import subprocess
import sys

here = pathlib.Path(__file__).resolve().parent
found = subprocess.run([sys.executable, str(here / "check_layers.py"), str(here / "upward"), *sys.argv[1:]],
                       capture_output=True, text=True)
expected = (here / "upward.expected").read_text(encoding="utf-8")
if found.returncode == 1 and found.stdout == expected:
    print("the check reports every planted include")
    sys.exit(0)
print(f"exit code {found.returncode} (1 expected)")
sys.stdout.writelines(difflib.unified_diff(expected.splitlines(True), found.stdout.splitlines(True),
                                           "upward.expected", "check_layers.py upward"))
print(found.stderr, end="")
sys.exit(1)
