#!/usr/bin/env python3
"""Fails when a source below app/ fetches the job controller or the view
adapter from the process instead of being handed them.

The application owns the job session and hands it, or the piece needed, to
whoever it creates. Below app/ an object reaches the controller through what
it was given: a tracker through the context its page gives it, a command
through the pool that runs it, a dialog or pane through whoever opened it. A
call of the static entry point there (`CFLJobController::GetInstance`,
`GetExistingInstance`) or of `InstanceViewProxy` is a dependency its
constructor does not show, and one that reaches a controller of another
session. The controller's own header declares the entry point app/ and the
engine seams use; it is the one source below app/ that may name it.
Comments and the contents of literals are not read.

Usage: check_context_reads.py ROOT
"""

import pathlib
import re
import sys

from check_layers import SOURCES, without_comments

BELOW_APP = ["model", "view", "storage", "library", "output", "dialogs", "widgets"]
ENTRY_POINT = "model/CFLJobController.h"
READ = re.compile(r"\bCFLJobController\s*::\s*(GetInstance|GetExistingInstance)\b|\b(InstanceViewProxy)\s*\(")


def reads(text):
    """(line number, name) of each fetch in the source."""
    code = without_comments(text, blank_literals=True)
    return [(code.count("\n", 0, m.start()) + 1, m.group(1) or m.group(2)) for m in READ.finditer(code)]


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    root = pathlib.Path(argv[1]).resolve()
    found = 0
    for folder in BELOW_APP:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            source = path.relative_to(root).as_posix()
            if source == ENTRY_POINT:
                continue
            for number, name in reads(path.read_text(encoding="utf-8", errors="replace")):
                print(f"{source}:{number}: fetches {name} instead of being handed it")
                found += 1
    if found:
        print(f"{found} fetch(es) of the controller or the view adapter below app/")
        return 1
    print("below app/ every object is handed its controller")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
