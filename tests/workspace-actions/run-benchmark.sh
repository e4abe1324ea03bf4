#!/usr/bin/env bash
# Runs the shared list's actions benchmark (list_actions_benchmark.exe: the search by title and
# the book list's export to a workbook, with their times and the export's memory rise) on the
# large library file, made when it is missing.
#     tests/workspace-actions/run-benchmark.sh [build folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
exec "$ROOT/tools/run-large-benchmark.sh" "${1:-$ROOT/build}" \
    tests/workspace-actions/list_actions_benchmark.exe
