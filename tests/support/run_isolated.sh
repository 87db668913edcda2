#!/bin/sh
# Runs one test program with a home, settings, data, cache and runtime folder
# of its own. Test programs run side by side, and the settings file is read
# again whenever another process has rewritten it: sharing one would let a
# program see another's work folder or temporary-job list mid-test. The
# temporary folder is the program's own too, so that what a case leaves there
# is told from the files of programs running beside it.
set -u
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime" "$scratch/tmp"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
export TMPDIR="$scratch/tmp" FOLIMO_TEST_OWN_TMPDIR=1
"$@"
