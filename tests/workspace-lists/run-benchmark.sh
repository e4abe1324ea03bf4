#!/usr/bin/env bash
# Runs the shared list's benchmark (workspace_lists_benchmark.exe, which prints the book list's
# time from the call to the list shown beside the sqlite3 shell's time for the same query, their
# ratio, the header-click sort times and the memory).
#     tests/workspace-lists/run-benchmark.sh [build folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exec "$ROOT/tools/run-large-benchmark.sh" "${1:-$ROOT/build}" \
    tests/workspace-lists/workspace_lists_benchmark.exe
