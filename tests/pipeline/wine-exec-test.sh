#!/usr/bin/env bash
# The second runs of tools/wine-exec.sh: a program that hangs at its exit after printing its
# verdict runs once more and is listed; one that hangs before its verdict is never run again;
# one whose output another process holds open after it ended is not waited for, and is listed.
# Runs inside a wine-session of the build tree. Usage: wine-exec-test.sh PROBE_EXE
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROBE=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUILLANE_EXIT_GRACE=2 QUILLANE_RETRY_LOG=$work/second-runs.txt
failures=0
check() {  # DESCRIPTION CONDITION...
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
run() {  # LIMIT MODE [ARGUMENTS...]: the exit code of wine-exec.sh (124 when the limit ended it)
    local limit=$1; shift
    : >"$QUILLANE_RETRY_LOG"
    timeout "$limit" "$ROOT/tools/wine-exec.sh" "$PROBE" "$@" >"$work/output" 2>&1
}
runs_of_probe() { grep -c '^probe:' "$work/output"; }
second_runs() { grep -c . "$QUILLANE_RETRY_LOG"; }

run 60 verdict; status=$?
check "a program that exits after its verdict runs once" \
    test "$status" = 0 -a "$(runs_of_probe)" = 1 -a "$(second_runs)" = 0

run 60 hang-after-verdict-once "Z:$work/marker"; status=$?
check "a program that hangs after its verdict once runs again and passes" \
    test "$status" = 0 -a "$(runs_of_probe)" = 2 -a "$(second_runs)" = 1
check "its second run is listed with the reason" \
    grep -q 'printed its verdict, then did not exit within 2 s' "$QUILLANE_RETRY_LOG"

run 60 hang-after-verdict; status=$?
check "a program that hangs after its verdict every time fails after its second run" \
    test "$status" != 0 -a "$status" != 124 -a "$(runs_of_probe)" = 2 -a "$(second_runs)" = 1
check "and says its exit code" grep -q 'ended with exit code' "$work/output"

run 40 verdict-leaving-a-child; status=$?
check "a program whose output a process of its own holds open ends with its code, run once" \
    test "$status" = 0 -a "$(runs_of_probe)" = 1 -a "$(second_runs)" = 1
check "and is listed with the reason" \
    grep -q 'output stayed open after it ended' "$QUILLANE_RETRY_LOG"

run 10 hang-before-verdict; status=$?
check "a program that hangs before its verdict is not run again" \
    test "$status" = 124 -a "$(runs_of_probe)" = 1 -a "$(second_runs)" = 0

[ "$failures" = 0 ] || { cat "$work/output"; exit 1; }
