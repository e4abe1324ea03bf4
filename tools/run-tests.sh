#!/usr/bin/env bash
# Sets up (if needed), builds both targets and runs the tests under Wine; prints CTest's
# summaries. Every test runs on the x64 build, natively under 64-bit Wine; the x86 build runs
# its own checks (the in-memory loader, the skin engine, start to the login window) under 32-bit
# Wine, emulated where the kernel runs no 32-bit code. Extra arguments go to both ctest runs
# (for example -R Window); a run that selects no test fails. QUILLANE_TARGETS=x64 builds and
# tests the x64 build alone. Test programs that use the desktop run on QUILLANE_DESKTOPS desktops
# at once (see wine-session.sh): by default one per two processors, at most four.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QUILLANE_BUILD:-$ROOT/build}
TARGETS=${QUILLANE_TARGETS:-x64 x86}
desktops=$(( $(nproc) / 2 ))
[ "$desktops" -ge 1 ] || desktops=1
[ "$desktops" -le 4 ] || desktops=4
export QUILLANE_DESKTOPS=${QUILLANE_DESKTOPS:-$desktops}
"$ROOT/tools/build.sh"
status=0
second_runs=()
for target in $TARGETS; do
    tree=$BUILD
    [ "$target" = x64 ] || tree=$BUILD/$target
    echo "== tests ($target): running under Wine"
    # A program that Wine failed to start, or that passed and then hung at its exit or had its
    # exit failed by Wine, runs once more, one whose output another process held open after it
    # ended is not waited for, and what an earlier test left on a desktop is ended before the
    # next test there (tools/wine-exec.sh); every such test is listed at the end.
    export QUILLANE_RETRY_LOG=$tree/second-runs.txt
    : >"$QUILLANE_RETRY_LOG"
    "$ROOT/tools/wine-session.sh" "$tree" \
        ctest --test-dir "$tree" -j"$(nproc)" --output-on-failure --timeout 300 \
        --no-tests=error "$@" || status=1
    second_runs+=("$target:$QUILLANE_RETRY_LOG")
done
for entry in "${second_runs[@]}"; do
    target=${entry%%:*} file=${entry#*:}
    echo "== tests ($target) run a second time, not waited for or found a desktop held: $(grep -c . "$file" || true)"
    sed 's/^/   /' "$file"
done
exit "$status"
