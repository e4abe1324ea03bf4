#!/usr/bin/env bash
# Sets up the machine when needed, then configures and builds Quillane for both targets:
#   x64 (64-bit, the main build, every test) into build/ ($QUILLANE_BUILD),
#   x86 (32-bit, for 32-bit Windows; the loader's, the skin engine's and the start-to-login
#   tests) into build/x86/.
# Both Windows packages land in build/: Quillane-<version>-x64.zip and Quillane-<version>-x86.zip.
# QUILLANE_TARGETS=x64 builds the main build alone (for a quicker round while working).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${QUILLANE_CACHE:-/var/cache/quillane}
BUILD=${QUILLANE_BUILD:-$ROOT/build}
TARGETS=${QUILLANE_TARGETS:-x64 x86}

"$ROOT/tools/setup.sh" || exit 1
# The dependency libraries of this checkout's recipe (tools/build-deps.sh names the link so).
recipe=$(md5sum < "$ROOT/tools/build-deps.sh" | cut -c1-12)
mkdir -p "$BUILD"
BUILD=$(cd "$BUILD" && pwd)

build() {  # TARGET TREE TOOLCHAIN EXTRA-CMAKE-ARGUMENTS...
    local target=$1 tree=$2 toolchain=$3; shift 3
    echo "== build ($target): configuring $tree"
    cmake -S "$ROOT" -B "$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/$toolchain" \
        -DQUILLANE_DEPS="$(readlink -f "$CACHE/deps-$target-for-$recipe")" \
        -DQUILLANE_PACKAGE_DIR="$BUILD" \
        "$@" >"$tree.configure.log" 2>&1 \
        || { tail -40 "$tree.configure.log" >&2; echo "!! build ($target) failed at step: cmake configure" >&2; exit 1; }
    echo "== build ($target): compiling"
    cmake --build "$tree" -j"$(nproc)" || { echo "!! build ($target) failed at step: compiling" >&2; exit 1; }
}
for target in $TARGETS; do
    case "$target" in
        x64) build x64 "$BUILD" mingw-x86_64.cmake ;;
        x86) build x86 "$BUILD/x86" mingw-i686.cmake "-DQUILLANE_TEST_FOLDERS=appearance;app" ;;
        *) echo "!! build: unknown target '$target' (x64 or x86)" >&2; exit 1 ;;
    esac
done
