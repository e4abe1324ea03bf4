#!/usr/bin/env bash
# Sets up the machine when needed, then configures and builds Quillane into build/.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${QUILLANE_CACHE:-/var/cache/quillane}
BUILD=${QUILLANE_BUILD:-$ROOT/build}

"$ROOT/tools/setup.sh" || exit 1
echo "== build: configuring $BUILD"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" \
    -DQUILLANE_DEPS="$(readlink -f "$CACHE/deps")" >"$BUILD.configure.log" 2>&1 \
    || { tail -40 "$BUILD.configure.log" >&2; echo "!! build failed at step: cmake configure" >&2; exit 1; }
echo "== build: compiling"
cmake --build "$BUILD" -j"$(nproc)" || { echo "!! build failed at step: compiling" >&2; exit 1; }
