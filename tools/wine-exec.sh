#!/usr/bin/env bash
# Runs a Windows program under the build tree's own Wine prefix (the tests' emulator), with the
# Wine of the build's target (QUILLANE_WINE_TARGET, x64 or x86; see wine-target.sh).
# The prefix is a copy of the one tools/setup.sh booted, made again when that one changes.
set -euo pipefail
: "${QUILLANE_WINEPREFIX:?QUILLANE_WINEPREFIX must name the Wine prefix of the build tree}"
: "${QUILLANE_WINE_TARGET:?QUILLANE_WINE_TARGET must name the build target (x64 or x86)}"
. "$(dirname "$0")/wine-target.sh"
wine_target_use "$QUILLANE_WINE_TARGET"
TEMPLATE=$(wine_prefix_template "$QUILLANE_WINE_TARGET")
export WINEPREFIX=$QUILLANE_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
ready() { cmp -s "$TEMPLATE/.quillane-ready" "$WINEPREFIX/.quillane-ready"; }
# Inside a wine-session the prefix is in use: it was brought up to date when the session began.
if [ -z "${QUILLANE_SESSION:-}" ] && ! ready; then
    (
        flock 9
        if ! ready; then
            [ -f "$TEMPLATE/.quillane-ready" ] || { echo "no Wine prefix $TEMPLATE: run tools/setup.sh" >&2; exit 1; }
            rm -rf "$WINEPREFIX" && cp -a "$TEMPLATE" "$WINEPREFIX"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
# The exit code is also said in words: a test's pass pattern makes CTest ignore the code.
status=0
wine "$@" || status=$?
[ "$status" -eq 0 ] || echo "wine-exec: $1 ended with exit code $status" >&2
exit "$status"
