#!/usr/bin/env bash
# Runs the database benchmark (database_benchmark.exe, which prints the book list's time through
# the object beside the sqlite3 shell's, their ratio, and the barcode look-up time).
#     tests/database/run-benchmark.sh [build folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exec "$ROOT/tools/run-large-benchmark.sh" "${1:-$ROOT/build}" tests/database/database_benchmark.exe
