#!/usr/bin/env bash
# Runs the shared list's actions benchmark (list_actions_benchmark.exe: the search by title and
# the book list's export to a workbook, with their times and the export's memory rise) on the
# large library file, made when it is missing.
#     tests/workspace-actions/run-benchmark.sh [build folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(readlink -f "${1:-$ROOT/build}")
LARGE=$BUILD/large/Library.mdb
if [ ! -f "$LARGE" ]; then
    python3 "$ROOT/tools/generate-large-library.py" --base "$BUILD/bin/Library.mdb" --output "$LARGE"
fi
"$ROOT/tools/wine-session.sh" "$BUILD" \
    wine "$BUILD/tests/workspace-actions/list_actions_benchmark.exe" "Z:$LARGE"
