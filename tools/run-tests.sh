#!/usr/bin/env bash
# Sets up (if needed), builds both targets and runs the tests under Wine; prints CTest's
# summaries. Every test runs on the x64 build, natively under 64-bit Wine; the x86 build runs
# its own checks (the in-memory loader, the skin engine, start to the login window) under 32-bit
# Wine, emulated where the kernel runs no 32-bit code. Extra arguments go to both ctest runs
# (for example -R Window). QUILLANE_TARGETS=x64 builds and tests the x64 build alone.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QUILLANE_BUILD:-$ROOT/build}
TARGETS=${QUILLANE_TARGETS:-x64 x86}
"$ROOT/tools/build.sh"
status=0
for target in $TARGETS; do
    tree=$BUILD
    [ "$target" = x64 ] || tree=$BUILD/$target
    echo "== tests ($target): running under Wine"
    # A test that times out runs once more: on a loaded machine Wine now and then leaves a test
    # process that has printed its result hanging at its exit (a few times in thousands of runs,
    # never reproduced alone). A test that hangs for a reason of its own fails both times.
    "$ROOT/tools/wine-session.sh" "$tree" \
        ctest --test-dir "$tree" -j"$(nproc)" --output-on-failure --timeout 300 \
        --repeat after-timeout:2 "$@" || status=1
done
exit "$status"
