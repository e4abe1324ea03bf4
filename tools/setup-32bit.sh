#!/usr/bin/env bash
# Makes a machine whose kernel runs no 32-bit code ("Exec format error", the kernel's
# ia32 emulation switched off) run 32-bit Linux programs, which Debian's 32-bit Wine is:
#   - QEMU's user-mode i386 emulator from Debian's bookworm-backports (QEMU 10; bookworm's
#     own 7.2 spends most of a Wine start inside mmap), fetched with a private apt
#     configuration, so apt checks its signature and hash and the machine's sources stay
#     untouched, into $CACHE/qemu-<version>/;
#   - a binfmt_misc entry that hands i386 ELF programs to it (made again after a reboot);
#   - Debian's wine64, whose native wineserver serves the emulated 32-bit Wine processes.
# Does nothing on a machine that runs 32-bit programs itself.
# Usage: setup-32bit.sh CACHE_DIR
set -euo pipefail
CACHE=$1
ENTRY=/proc/sys/fs/binfmt_misc/quillane-i386

step() { echo "== 32-bit: $*"; }
fail() { echo "!! 32-bit set-up failed at step: $*" >&2; exit 1; }

if [ -f "$ENTRY" ] && grep -qx enabled "$ENTRY"; then
    step "i386 programs run through $(sed -n 's/^interpreter //p' "$ENTRY")"
    exit 0
fi
if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    exit 0
fi
step "this machine runs no 32-bit Linux programs: setting up QEMU's i386 emulator"

if ! dpkg-query -W -f='${Status}' wine64 2>/dev/null | grep -q 'install ok installed'; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends wine64 \
        >>"$CACHE/apt-install.log" 2>&1 || fail "apt-get install wine64"
fi

. "$(dirname "$0")/private-apt.sh"
private_apt_use "$CACHE/apt-backports" <<SRC
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Architectures: amd64
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
private_apt_update step "reading the bookworm-backports index" || fail "apt-get update (bookworm-backports index)"
version=$(private_apt apt-cache show qemu-user 2>/dev/null | sed -n 's/^Version: //p' | head -n1)
[ -n "$version" ] || fail "finding qemu-user in bookworm-backports"
QEMU="$CACHE/qemu-${version//[:~+]/_}"
if [ ! -x "$QEMU/qemu-i386" ]; then
    step "fetching qemu-user $version"
    work=$(mktemp -d)
    (cd "$work" && private_apt apt-get download "qemu-user=$version" >/dev/null) \
        || { rm -rf "$work"; fail "apt-get download qemu-user"; }
    dpkg-deb -x "$work"/qemu-user_*.deb "$work/root" || { rm -rf "$work"; fail "unpacking qemu-user"; }
    mkdir -p "$QEMU"
    install -m 755 "$work/root/usr/bin/qemu-i386" "$QEMU/qemu-i386"
    rm -rf "$work"
fi

[ -f /proc/sys/fs/binfmt_misc/register ] \
    || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc || fail "mounting binfmt_misc"
[ ! -f "$ENTRY" ] || echo -1 > "$ENTRY"
# i386 ELF executables and shared objects (e_type 2 or 3, e_machine 3). "F" opens the
# emulator now, so it is found from any mount namespace.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
echo ":quillane-i386:M::$magic:$mask:$QEMU/qemu-i386:F" > /proc/sys/fs/binfmt_misc/register \
    || fail "registering the i386 emulator with binfmt_misc"
/lib/ld-linux.so.2 --version >/dev/null 2>&1 || fail "running a 32-bit program through QEMU"
step "i386 programs run through $QEMU/qemu-i386"
