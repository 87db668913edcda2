#!/bin/sh
# scripts/test-placement over a build tree of stand-in test programs that
# behave as GoogleTest does: they end well and write their report whatever
# their filter matched, and list only the suites that exist. A run where no
# suite exists, or where one suite of a filter was renamed while the others
# still run, must make the check fail and name what ran no case; the same
# stand-ins with every suite there must let it pass, so that the failure is
# the one looked for.
# usage: test_placement_test.sh <source dir>
set -u
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for program in app/app_tests dialogs/dialogs_tests output/output_ui_tests platform/platform_tests \
    widgets/widgets_tests library/thumbnail_scheduler_tests; do
    mkdir -p "$scratch/build/tests/$(dirname "$program")"
    cat > "$scratch/build/tests/$program" <<'PROGRAM'
#!/usr/bin/env python3
# A case for each pattern of the filter, named to match it, in the suite the
# pattern names; no suite at all with STAND_IN_NONE=1, and none for the suite
# STAND_IN_RENAMED names, as if it had been renamed.
import json, os, sys
options = dict(a[2:].split("=", 1) for a in sys.argv[1:] if a.startswith("--") and "=" in a)
suites = {}
if os.environ.get("STAND_IN_NONE") != "1":
    for pattern in options.get("gtest_filter", "*").split("-", 1)[0].split(":"):
        suite, _, case = pattern.partition(".")
        if suite and suite != os.environ.get("STAND_IN_RENAMED"):
            name = (case or "Case").replace("*", "X").replace("?", "X")
            suites.setdefault(suite, []).append({"name": name, "status": "RUN", "result": "COMPLETED"})
report = {"tests": sum(len(cases) for cases in suites.values()), "failures": 0, "disabled": 0,
          "testsuites": [{"name": name, "tests": len(cases), "testsuite": cases} for name, cases in suites.items()]}
output = options.get("gtest_output", "")
if output.startswith("json:"):
    with open(output[len("json:"):], "w") as file:
        json.dump(report, file)
print("[==========] %d tests ran." % report["tests"])
PROGRAM
    chmod +x "$scratch/build/tests/$program"
done

status=0
if STAND_IN_NONE=1 "$source_dir/scripts/test-placement" "$scratch/build" > "$scratch/none.log" 2>&1; then
    echo "FAIL: passed with programs that ran no case"
    cat "$scratch/none.log"
    status=1
elif [ "$(grep -c '^no case ran' "$scratch/none.log")" -ne "$(grep -o 'gtest_filter=[^ ]*' "$scratch/none.log" | tr ':' '\n' | wc -l)" ]; then
    echo "FAIL: not every pattern without a case was named"
    cat "$scratch/none.log"
    status=1
fi
if STAND_IN_RENAMED=FolderTreeUserPathTest "$source_dir/scripts/test-placement" "$scratch/build" > "$scratch/renamed.log" 2>&1; then
    echo "FAIL: passed with a suite renamed while the others ran"
    cat "$scratch/renamed.log"
    status=1
elif [ "$(grep '^no case ran' "$scratch/renamed.log")" != "$(grep '^no case ran: FolderTreeUserPathTest\.\* in ' "$scratch/renamed.log")" ] ||
    ! grep -q '^no case ran: FolderTreeUserPathTest' "$scratch/renamed.log"; then
    echo "FAIL: the renamed suite alone was not named"
    cat "$scratch/renamed.log"
    status=1
fi
if ! "$source_dir/scripts/test-placement" "$scratch/build" > "$scratch/all.log" 2>&1; then
    echo "FAIL: failed with programs that ran a case for every pattern"
    cat "$scratch/all.log"
    status=1
fi
exit "$status"
