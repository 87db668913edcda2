#!/bin/sh
# Runs one test program with a home, settings, data, cache and runtime folder
# of its own. Test programs run side by side, and the settings file is read
# again whenever another process has rewritten it: sharing one would let a
# program see another's work folder or temporary-job list mid-test. The
# temporary folder is the program's own too, so that what a case leaves there
# is told from the files of programs running beside it.
#
# The folders are made in a short temporary folder: a test's local socket
# must fit the 107 bytes its path may take, so a long TMPDIR (a build
# service's work folder, say) gives way to /tmp.
set -u
base=${TMPDIR:-/tmp}
if [ "${#base}" -gt 24 ] && [ -d /tmp ] && [ -w /tmp ]; then
    base=/tmp
fi
scratch=$(mktemp -d -p "$base") || exit 1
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
