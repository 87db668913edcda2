#!/bin/sh
# scripts/test-placement over a build tree of stand-in test programs that
# behave as GoogleTest does: they end well and write their report whatever
# their filter matched. Stand-ins that run no case must make the check fail;
# the same stand-ins running a case must let it pass, so that the failure is
# the one looked for.
# usage: test_placement_test.sh <source dir>
set -u
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for program in app/app_tests platform/platform_tests widgets/widgets_tests library/thumbnail_scheduler_tests; do
    mkdir -p "$scratch/build/tests/$(dirname "$program")"
    cat > "$scratch/build/tests/$program" <<'PROGRAM'
#!/bin/sh
cases=${STAND_IN_CASES:-0}
for argument in "$@"; do
    case $argument in
        --gtest_output=json:*)
            printf '{\n  "tests": %s,\n  "failures": 0,\n  "disabled": 0\n}\n' "$cases" > "${argument#--gtest_output=json:}" ;;
    esac
done
echo "[==========] $cases tests from $cases test suites ran."
exit 0
PROGRAM
    chmod +x "$scratch/build/tests/$program"
done

status=0
if STAND_IN_CASES=0 "$source_dir/scripts/test-placement" "$scratch/build" > "$scratch/none.log" 2>&1; then
    echo "FAIL: passed with programs that ran no case"
    cat "$scratch/none.log"
    status=1
elif [ "$(grep -c '^no case ran' "$scratch/none.log")" -ne 4 ]; then
    echo "FAIL: not every run without a case was named"
    cat "$scratch/none.log"
    status=1
fi
if ! STAND_IN_CASES=1 "$source_dir/scripts/test-placement" "$scratch/build" > "$scratch/one.log" 2>&1; then
    echo "FAIL: failed with programs that each ran a case"
    cat "$scratch/one.log"
    status=1
fi
exit "$status"
