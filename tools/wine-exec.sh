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
# Runs the program once, its output (stderr within stdout) shown as it comes and kept in $log.
log=$(mktemp)
trap 'rm -f "$log" "$log.status"' EXIT
run_once() {
    { wine "$@" 2>&1; echo "$?" >"$log.status"; } | tee "$log"
    return "$(cat "$log.status")"
}
status=0
run_once "$@" || status=$?
# Now and then, on a loaded machine, Wine fails a start: the program ends at once with an error
# and has printed nothing. Every program run here prints before it can fail, so that one is
# started once more.
if [ "$status" -ne 0 ] && [ ! -s "$log" ]; then
    echo "wine-exec: $1 did not start (code $status, nothing printed); starting it again" >&2
    status=0
    run_once "$@" || status=$?
fi
# The exit code is also said in words: a test's pass pattern makes CTest ignore the code.
[ "$status" -eq 0 ] || echo "wine-exec: $1 ended with exit code $status" >&2
exit "$status"
