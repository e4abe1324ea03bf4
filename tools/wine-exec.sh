#!/usr/bin/env bash
# Runs a Windows program under the build tree's own Wine prefix (the tests' emulator).
# The prefix is a copy of the one tools/setup.sh booted, made again when that one changes.
set -euo pipefail
CACHE=${QUILLANE_CACHE:-/var/cache/quillane}
: "${QUILLANE_WINEPREFIX:?QUILLANE_WINEPREFIX must name the Wine prefix of the build tree}"
export WINEPREFIX=$QUILLANE_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
ready() { cmp -s "$CACHE/wineprefix/.quillane-ready" "$WINEPREFIX/.quillane-ready"; }
# Inside a wine-session the prefix is in use: it was brought up to date when the session began.
if [ -z "${QUILLANE_SESSION:-}" ] && ! ready; then
    (
        flock 9
        if ! ready; then
            [ -f "$CACHE/wineprefix/.quillane-ready" ] || { echo "no Wine prefix: run tools/setup.sh" >&2; exit 1; }
            rm -rf "$WINEPREFIX" && cp -a "$CACHE/wineprefix" "$WINEPREFIX"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
# The exit code is also said in words: a test's pass pattern makes CTest ignore the code.
status=0
wine "$@" || status=$?
[ "$status" -eq 0 ] || echo "wine-exec: $1 ended with exit code $status" >&2
exit "$status"
