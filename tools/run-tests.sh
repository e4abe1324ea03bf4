#!/usr/bin/env bash
# Sets up (if needed), builds and runs every test under Wine; prints CTest's summary.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QUILLANE_BUILD:-$ROOT/build}
"$ROOT/tools/build.sh"
echo "== tests: running under Wine"
"$ROOT/tools/wine-session.sh" "$BUILD" \
    ctest --test-dir "$BUILD" -j"$(nproc)" --output-on-failure --timeout 300 "$@"
