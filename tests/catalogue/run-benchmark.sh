#!/usr/bin/env bash
# Runs the catalogue benchmark: makes the large library file when it is missing, copies it
# (the benchmark adds copies), then runs catalogue_benchmark.exe under Wine on the copy.
#     tests/catalogue/run-benchmark.sh [build folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(readlink -f "${1:-$ROOT/build}")
LARGE=$BUILD/large/Library.mdb
if [ ! -f "$LARGE" ]; then
    python3 "$ROOT/tools/generate-large-library.py" --base "$BUILD/bin/Library.mdb" --output "$LARGE"
fi
COPY=$BUILD/large/catalogue-benchmark.mdb
cp "$LARGE" "$COPY"
"$ROOT/tools/wine-session.sh" "$BUILD" \
    wine "$BUILD/tests/catalogue/catalogue_benchmark.exe" "Z:$COPY"
rm -f "$COPY"
