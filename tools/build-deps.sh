#!/usr/bin/env bash
# Cross-builds the dependency libraries for one Windows target from Debian's source packages.
# Usage: build-deps.sh CACHE_DIR TARGET   (TARGET x64 or x86)
#   -> libraries in CACHE_DIR/deps-TARGET-<key>, CACHE_DIR/deps-TARGET-for-<recipe> -> it
# <recipe> is the checksum of this file: checkouts of other recipes, set up on the same machine
# at the same time, each find their own libraries (tools/build.sh reads the link).
# The sources are fetched with a private apt configuration so the machine's own apt sources
# stay untouched. A prefix whose versions match is reused as it is.
set -euo pipefail
CACHE=$1
TARGET=$2
HERE=$(cd "$(dirname "$0")" && pwd)
case "$TARGET" in
    x64) TRIPLE=x86_64-w64-mingw32 TOOLCHAIN="$HERE/../cmake/mingw-x86_64.cmake" ;;
    x86) TRIPLE=i686-w64-mingw32 TOOLCHAIN="$HERE/../cmake/mingw-i686.cmake" ;;
    *) echo "!! deps: unknown target '$TARGET' (x64 or x86)" >&2; exit 1 ;;
esac
JOBS=$(nproc)
SRC_PACKAGES=(sqlite3 libpng1.6 libjpeg-turbo zlib libxlsxwriter tiff)
MINGW_ZLIB=/usr/$TRIPLE/lib/libz.a

step() { echo "== deps ($TARGET): $*"; }
fail() { echo "!! deps ($TARGET) failed at step: $*" >&2; exit 1; }

. "$HERE/private-apt.sh"
private_apt_use "$CACHE/apt" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC

# The versions in the bookworm suite decide the cache key.
private_apt_update step "reading Debian's source indexes" || fail "apt-get update (source indexes)"
versions=""
for p in "${SRC_PACKAGES[@]}"; do
    v=$(private_apt apt-get source --print-uris --only-source "$p/bookworm" 2>/dev/null \
        | grep -o "[^/]*\.dsc'" | tr -d "'" | head -1)
    [ -n "$v" ] || fail "no source version found for $p"
    versions+="$p=$v "
done
# The recipe below is part of the key: a changed build rebuilds the libraries.
key=$( (echo "$TARGET $versions"; cat "$0") | md5sum | cut -c1-12)
PREFIX="$CACHE/deps-$TARGET-$key"
LINK="$CACHE/deps-$TARGET-for-$(md5sum < "$0" | cut -c1-12)"
EXPECTED_LIBS=(libsqlite3.a libpng16.a libjpeg.a libminizip.a libxlsxwriter.a libtiff.a)
complete() { for l in "${EXPECTED_LIBS[@]}"; do [ -f "$PREFIX/lib/$l" ] || return 1; done; }
# Libraries of other recipes (another checkout's, or an older one) stay until unused for a
# week: build trees configured against them keep working. Each use marks a prefix as used.
forget_unused() {
    find "$CACHE" -maxdepth 1 -name "deps-$TARGET-*" -type d ! -path "$PREFIX" \
        ! -newermt '7 days ago' -exec rm -rf {} +
    find "$CACHE" -maxdepth 1 -name "deps-$TARGET*" -xtype l -delete
}
if [ -f "$PREFIX/.complete" ] && complete; then
    touch "$PREFIX"
    forget_unused
    step "libraries present in $PREFIX ($versions)"
    ln -sfn "$PREFIX" "$LINK"
    exit 0
fi

step "building $versions into $PREFIX"
WORK="$CACHE/build-$key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"
cd "$WORK"
for p in "${SRC_PACKAGES[@]}"; do
    mkdir -p "src-$p"
    (cd "src-$p" && private_apt apt-get source --only-source --download-only "$p/bookworm" >../fetch-$p.log 2>&1 \
        && dpkg-source --no-check -x ./*.dsc unpacked >>../fetch-$p.log 2>&1) \
        || { tail -20 "fetch-$p.log" >&2; fail "fetching source package $p"; }
done

CMAKE_COMMON=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DQUILLANE_DEPS="$PREFIX"
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
    -DZLIB_LIBRARY="$MINGW_ZLIB" -DZLIB_INCLUDE_DIR=/usr/$TRIPLE/include)

build_sqlite() {
    cd "$WORK/src-sqlite3/unpacked"
    mkdir -p native && cd native
    ../configure --disable-tcl --disable-readline >/dev/null && make sqlite3.c >/dev/null
    # Reads and writes at a file position rather than through an OVERLAPPED offset: under Wine
    # an overlapped ReadFile of a page costs about 40 us, a seek and read about 5 us. Each
    # connection has its own handle, used under the connection's mutex, so the position is
    # never shared.
    grep -q SQLITE_WIN32_NO_OVERLAPPED sqlite3.c
    $TRIPLE-gcc-posix -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=1 \
        -DSQLITE_ENABLE_FTS5 -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_WIN32_NO_OVERLAPPED
    $TRIPLE-ar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$PREFIX/include/"
}
build_png() {
    cmake -S "$WORK/src-libpng1.6/unpacked" -B "$WORK/png-build" "${CMAKE_COMMON[@]}" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF >/dev/null
    cmake --build "$WORK/png-build" -j"$JOBS" >/dev/null && cmake --install "$WORK/png-build" >/dev/null
}
build_jpeg() {
    cmake -S "$WORK/src-libjpeg-turbo/unpacked" -B "$WORK/jpeg-build" "${CMAKE_COMMON[@]}" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON \
        -DCMAKE_INSTALL_LIBDIR="$PREFIX/lib" >/dev/null
    cmake --build "$WORK/jpeg-build" -j"$JOBS" >/dev/null && cmake --install "$WORK/jpeg-build" >/dev/null
}
build_minizip() {
    local d="$WORK/src-zlib/unpacked/contrib/minizip"
    mkdir -p "$WORK/minizip-build" "$PREFIX/include/minizip"
    cd "$WORK/minizip-build"
    for f in ioapi mztools unzip zip iowin32; do
        $TRIPLE-gcc-posix -O2 -c "$d/$f.c" -o "$f.o" -I/usr/$TRIPLE/include
    done
    $TRIPLE-ar rcs "$PREFIX/lib/libminizip.a" ./*.o
    cp "$d"/{ioapi,mztools,unzip,zip,iowin32,crypt}.h "$PREFIX/include/minizip/"
}
build_xlsxwriter() {
    local s="$WORK/src-libxlsxwriter/unpacked"
    # Its minizip finder looks for zlib.h under the minizip folder; point it at zlib's own.
    sed -i "s|\"\${MINIZIP_INCLUDE_DIRS}/zlib.h\"|\"/usr/$TRIPLE/include/zlib.h\"|" \
        "$s/cmake/FindMINIZIP.cmake"
    cmake -S "$s" -B "$WORK/xlsx-build" "${CMAKE_COMMON[@]}" -DBUILD_SHARED_LIBS=OFF \
        -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DUSE_SYSTEM_MINIZIP=ON -DMINIZIP_USE_STATIC_LIBS=ON \
        -DZLIB_USE_STATIC_LIBS=ON -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
    cmake --build "$WORK/xlsx-build" -j"$JOBS" >/dev/null && cmake --install "$WORK/xlsx-build" >/dev/null
}
# libtiff with the codecs that need nothing beyond zlib and libjpeg (which it reads through
# libjpeg-turbo built above); the library alone, static.
build_tiff() {
    cmake -S "$WORK/src-tiff/unpacked" -B "$WORK/tiff-build" "${CMAKE_COMMON[@]}" \
        -DBUILD_SHARED_LIBS=OFF -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF \
        -Dtiff-docs=OFF -Dcxx=OFF -Dzlib=ON -Djpeg=ON -DJPEG_INCLUDE_DIR="$PREFIX/include" \
        -DJPEG_LIBRARY="$PREFIX/lib/libjpeg.a" -Dlibdeflate=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF \
        -Djbig=OFF -Dlerc=OFF -Djpeg12=OFF -Dtiff-opengl=OFF -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
    cmake --build "$WORK/tiff-build" -j"$JOBS" >/dev/null && cmake --install "$WORK/tiff-build" >/dev/null
}

# Builds the named libraries side by side; fails at the first of them that fails.
build_together() {
    local names=("$@") pids=() i
    for i in "${!names[@]}"; do
        ( "build_${names[$i]}" >"$WORK/${names[$i]}.log" 2>&1 ) &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}" || { tail -30 "$WORK/${names[$i]}.log" >&2; fail "building ${names[$i]}"; }
    done
}
build_together sqlite png jpeg minizip
# These need a library of the first round: libxlsxwriter minizip, libtiff libjpeg.
build_together xlsxwriter tiff

complete || fail "a library is missing from $PREFIX/lib after the build"
echo "$versions" > "$PREFIX/VERSIONS"
touch "$PREFIX/.complete"
ln -sfn "$PREFIX" "$LINK"
rm -rf "$WORK"
forget_unused
step "built: $versions"
