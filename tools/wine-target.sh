# Sourced by the scripts: the one place that knows how a program of each build target runs
# under Wine.
#   x64  the main build (PE32+): Debian's 64-bit Wine (wine64) in a win64 prefix, natively;
#   x86  the 32-bit build (PE32): Debian's 32-bit Wine in a win32 prefix, served by the 64-bit
#        Wine server where there is one; where the kernel runs no 32-bit code its programs run
#        through QEMU's i386 emulator (tools/setup-32bit.sh), slowly.
#
#   wine_target_of BUILD_DIR      prints the target of a build tree (written there by CMake)
#   wine_target_use TARGET        exports WINEARCH and WINESERVER and puts the target's `wine`
#                                 and `wineserver` first on PATH, so that every command after it
#                                 (`wine prog.exe`, `wine wineboot`, `wineserver -k`) is the
#                                 target's; QUILLANE_WINE_TARGET names it for child processes
#   wine_prefix_template TARGET   prints the target's booted prefix, which tools/setup.sh makes
#                                 and each build tree copies
#   wine_desktop_prefix PREFIX N  prints the prefix of test desktop N of a tree whose own prefix
#                                 is PREFIX (desktop 0 uses PREFIX itself)
#   wine_start_desktop PREFIX DISPLAY SECONDS [KEEPER]
#                                 starts a prefix's persistent server, its background services
#                                 (harmless handles, SECONDS at most) and then KEEPER, when given,
#                                 in the background; fails when the server or services fail
#   wine_stop_desktop PREFIX      stops a prefix's server and whatever of its Wine still runs

QUILLANE_CACHE_DIR=${QUILLANE_CACHE:-/var/cache/quillane}

wine_target_of() {
    local file="$1/quillane-target"
    [ -f "$file" ] || { echo "!! $1 is no build tree of Quillane (no quillane-target)" >&2; return 1; }
    cat "$file"
}

wine_prefix_template() {
    echo "$QUILLANE_CACHE_DIR/wineprefix-$1"
}

wine_desktop_prefix() {
    if [ "$2" = 0 ]; then echo "$1"; else echo "$1-desktop$2"; fi
}

wine_start_desktop() {
    WINEPREFIX=$1 DISPLAY=$2 timeout 20 wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$1 DISPLAY=$2 wineserver -p >/dev/null 2>&1 </dev/null || return 1
    WINEPREFIX=$1 DISPLAY=$2 timeout "$3" wine cmd /c exit </dev/null >/dev/null 2>&1 || return 1
    [ -z "${4:-}" ] || WINEPREFIX=$1 DISPLAY=$2 wine "$4" </dev/null >/dev/null 2>&1 &
}

# A program that hung in its start is not always one that the server knows: every process
# started with the prefix is ended.
wine_stop_desktop() {
    local pid
    WINEPREFIX=$1 timeout 20 wineserver -k >/dev/null 2>&1 || true
    for pid in $(grep -lzxF "WINEPREFIX=$1" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
        [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] || kill -9 "$pid" 2>/dev/null || true
    done
}

wine_target_use() {
    local loader server
    case "$1" in
        x64) loader=/usr/lib/wine/wine64 WINEARCH=win64 ;;
        x86) loader=/usr/lib/wine/wine WINEARCH=win32 ;;
        *) echo "!! unknown Wine target '$1' (x64 or x86)" >&2; return 1 ;;
    esac
    server=/usr/lib/wine/wineserver64
    [ -x "$server" ] || server=/usr/lib/wine/wineserver32
    local bin="$QUILLANE_CACHE_DIR/wine-$1/bin"
    # Scripts, not links: Wine's loader goes by the name it was started under, and wine64
    # started as "wine" first runs the 32-bit start.exe (emulated where the kernel runs no 32-bit
    # code), costing about a second at every program start.
    local wine_script="#!/bin/sh
exec $loader \"\$@\""
    local server_script="#!/bin/sh
exec $server \"\$@\""
    # Made once; a new folder is renamed into place, so programs starting together never see
    # half of it.
    if [ "$(cat "$bin/wine" 2>/dev/null)" != "$wine_script" ] ||
       [ "$(cat "$bin/wineserver" 2>/dev/null)" != "$server_script" ]; then
        mkdir -p "$(dirname "$bin")"
        local fresh
        fresh=$(mktemp -d "$(dirname "$bin")/bin.XXXXXX")
        echo "$wine_script" > "$fresh/wine"
        echo "$server_script" > "$fresh/wineserver"
        chmod 755 "$fresh" "$fresh/wine" "$fresh/wineserver"
        rm -rf "$bin.old"
        [ ! -e "$bin" ] || mv -T "$bin" "$bin.old" 2>/dev/null || true
        mv -T "$fresh" "$bin" 2>/dev/null || rm -rf "$fresh"
        rm -rf "$bin.old"
    fi
    export WINEARCH WINESERVER=$server QUILLANE_WINE_TARGET=$1
    # Only this target's folder: another target's, from an outer script, leaves the path.
    local rest="" dir
    local IFS=:
    for dir in $PATH; do
        case "$dir" in "$QUILLANE_CACHE_DIR"/wine-*/bin) ;; *) rest+="${rest:+:}$dir" ;; esac
    done
    export PATH="$bin:$rest"
}
