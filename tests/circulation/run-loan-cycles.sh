#!/usr/bin/env bash
# Runs the borrow and return check (loan_cycles_check.exe, 10,000 cycles unless a number is
# given) under Wine on a fresh copy of the delivered database in memory when /dev/shm exists.
#     tests/circulation/run-loan-cycles.sh [cycles] [build folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(readlink -f "${2:-$ROOT/build}")
BASE=/dev/shm
[ -d "$BASE" ] && [ -w "$BASE" ] || BASE=$BUILD
FOLDER=$(mktemp -d "$BASE/quillane-loan-cycles.XXXXXX")
trap 'rm -rf "$FOLDER"' EXIT
"$ROOT/tools/wine-session.sh" "$BUILD" \
    wine "$BUILD/tests/circulation/loan_cycles_check.exe" "Z:$FOLDER" "${1:-10000}"
