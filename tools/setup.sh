#!/usr/bin/env bash
# Installs everything Quillane needs on a fresh Debian 12 machine (run as root).
# Idempotent: a second run only checks what is already there.
#   - Debian packages: the MinGW-w64 cross compilers for x86_64 and i686, Wine (64-bit and
#     32-bit), Xvfb, fonts, ...
#   - the dependency libraries cross-built for each target from Debian's source packages, into
#     $QUILLANE_CACHE/deps-<target>-<key>, reused while the versions stay the same
#   - where the kernel runs no 32-bit code, QEMU's i386 emulator for the 32-bit Wine
#     (setup-32bit.sh), which only the i686 build's checks use
#   - a Wine prefix of the project's own for each target in $QUILLANE_CACHE/wineprefix-<target>
set -euo pipefail

CACHE=${QUILLANE_CACHE:-/var/cache/quillane}
HERE=$(cd "$(dirname "$0")" && pwd)
JOBS=$(nproc)

step() { echo "== setup: $*"; }
fail() { echo "!! setup failed at step: $*" >&2; exit 1; }

if [ "$(id -u)" != 0 ]; then fail "must run as root (apt-get install)"; fi

# One set-up at a time: several build trees may start their tests together.
mkdir -p "$CACHE"
exec 8>"$CACHE/setup.lock"
flock 8

PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix libz-mingw-w64-dev
    cmake ninja-build wine wine64 wine32:i386 xvfb xauth fonts-wqy-microhei imagemagick
    googletest unicode-data python3 nasm tcl sqlite3 dpkg-dev debian-archive-keyring
    x11-utils xdotool fonts-dejavu-core fonts-wine python3-pil fonts-arphic-gkai00mp
    libreoffice-calc-nogui)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    step "installing Debian packages: ${missing[*]}"
    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
    log="$CACHE/apt-install.log"
    mkdir -p "$CACHE"
    apt-get update -q >"$log" 2>&1 || { tail -20 "$log" >&2; fail "apt-get update"; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" \
        >>"$log" 2>&1 || { tail -30 "$log" >&2; fail "apt-get install ${missing[*]}"; }
else
    step "Debian packages present"
fi

"$HERE/setup-32bit.sh" "$CACHE" || fail "running 32-bit programs (see the lines above)"

for target in x64 x86; do
    "$HERE/build-deps.sh" "$CACHE" "$target" || fail "building the $target dependency libraries (see the lines above)"
done

. "$HERE/wine-target.sh"
# Each target's Wine prefix, booted once, without the Mono/Gecko installer dialogs. Its mark
# holds the recipe: a changed recipe makes the prefix again, and every copy of it
# (tools/wine-exec.sh) follows.
PREFIX_RECIPE=6
make_prefix() {
    wine_target_use "$1"
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    WINEPREFIX=$(wine_prefix_template "$1")
    if [ "$(cat "$WINEPREFIX/.quillane-ready" 2>/dev/null)" = "$PREFIX_RECIPE" ]; then
        step "Wine prefix $WINEPREFIX present"
        return 0
    fi
    step "creating the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    timeout 600 wine wineboot -i </dev/null >/dev/null 2>&1 || { echo "wineboot -i" >&2; return 1; }
    # Wine draws the window frames itself: there is no window manager under Xvfb. Its frame
    # and dialog fonts fall back on the installed Chinese family for Chinese text. The classic
    # look instead of Wine's "Light" theme: the controls look the same, but the theme costs
    # well over a thousand round trips to the Wine server each time the desk shows a reader.
    # No crash debugger (an empty command, started without asking): a crashed program ends at
    # once with its exception's code instead of being kept running while winedbg writes its
    # report, seconds long (tens of seconds emulated), which the tests would take for a hang.
    local link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' face
    local debugger='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
    {
        timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f &&
        timeout 60 wine reg add "$debugger" /v Debugger /d '' /f &&
        timeout 60 wine reg add "$debugger" /v Auto /d 1 /f &&
        timeout 60 wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' \
            /v ThemeActive /d 0 /f &&
        for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif"; do
            timeout 60 wine reg add "$link" /v "$face" /t REG_MULTI_SZ \
                /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f || exit 1
        done
    } </dev/null >/dev/null 2>&1 || { echo "configuring the prefix" >&2; return 1; }
    timeout 60 wineserver -w || true
    # The frame's caption buttons are drawn with Marlett (from fonts-wine).
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" \
        || { echo "copying the Marlett font into the prefix" >&2; return 1; }
    echo "$PREFIX_RECIPE" > "$WINEPREFIX/.quillane-ready"
}
# The 32-bit prefix boots emulated where the kernel runs no 32-bit code: both at once.
( make_prefix x64 ) & x64_prefix=$!
( make_prefix x86 ) || fail "the x86 Wine prefix (see the line above)"
wait "$x64_prefix" || fail "the x64 Wine prefix (see the line above)"
# Left by the set-up of the 32-bit-only build.
rm -rf "$CACHE/wineprefix" "$CACHE/deps" "$CACHE"/deps-[0-9a-f]*
step "done"
