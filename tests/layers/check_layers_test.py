#!/usr/bin/env python3
"""Runs the layer check on a fixture tree, whose files break the layers in
the forms the check knows, and fails unless it reports exactly the findings
in FIXTURE.expected beside the tree: a form the check stops seeing, or a
false finding, shows as a difference.

Usage: check_layers_test.py FIXTURE [QT_HEADERS]
"""

import difflib
import pathlib
import subprocess
import sys

if len(sys.argv) not in (2, 3):
    print(__doc__.strip().splitlines()[-1])
    sys.exit(2)
here = pathlib.Path(__file__).resolve().parent
fixture = sys.argv[1]
found = subprocess.run([sys.executable, str(here / "check_layers.py"), str(here / fixture), *sys.argv[2:]],
                       capture_output=True, text=True)
expected = (here / f"{fixture}.expected").read_text(encoding="utf-8")
if found.returncode == 1 and found.stdout == expected:
    print(f"the check reports every include planted in {fixture}")
    sys.exit(0)
print(f"exit code {found.returncode} (1 expected)")
sys.stdout.writelines(difflib.unified_diff(expected.splitlines(True), found.stdout.splitlines(True),
                                           f"{fixture}.expected", f"check_layers.py {fixture}"))
print(found.stderr, end="")
sys.exit(1)
