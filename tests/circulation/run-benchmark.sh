#!/usr/bin/env bash
# Runs the circulation benchmark: makes the large library file when it is missing, copies it
# (the benchmark lends copies), then runs circulation_benchmark.exe under Wine on the copy: once
# as it is, once with the skin engine attached.
#     tests/circulation/run-benchmark.sh [build folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(readlink -f "${1:-$ROOT/build}")
LARGE=$BUILD/large/Library.mdb
if [ ! -f "$LARGE" ]; then
    python3 "$ROOT/tools/generate-large-library.py" --base "$BUILD/bin/Library.mdb" --output "$LARGE"
fi
COPY=$BUILD/large/circulation-benchmark.mdb
for skin in "" skin; do
    cp "$LARGE" "$COPY"
    "$ROOT/tools/wine-session.sh" "$BUILD" \
        wine "$BUILD/tests/circulation/circulation_benchmark.exe" "Z:$COPY" $skin
    rm -f "$COPY"
done
