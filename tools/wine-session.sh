#!/usr/bin/env bash
# Runs a command inside a Wine session of the build tree: the Wine of the tree's target (`wine`
# and `wineserver` in the command are that target's, see wine-target.sh), an X display (its own
# Xvfb when $DISPLAY is empty), a persistent wineserver whose background services were started
# with harmless handles, and everything stopped again on exit. Every start has a time-out.
# Usage: wine-session.sh BUILD_DIR COMMAND...
set -euo pipefail
BUILD=$(cd "$1" && pwd); shift
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/wine-target.sh"
wine_target_use "$(wine_target_of "$BUILD")"
export QUILLANE_WINEPREFIX="$BUILD/wineprefix"
# Where wine-exec.sh names each program it ran a second time (tools/run-tests.sh shows them).
export QUILLANE_RETRY_LOG=${QUILLANE_RETRY_LOG:-$BUILD/second-runs.txt}
export WINEPREFIX=$QUILLANE_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=""
cleanup() {
    timeout 20 wineserver -k >/dev/null 2>&1 || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    fifo=$(mktemp -u) && mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    display=$(timeout 20 head -n1 "$fifo" || true)
    rm -f "$fifo"
    [ -n "$display" ] || { echo "!! Xvfb did not start within 20 s" >&2; exit 1; }
    export DISPLAY=":$display"
    echo "== wine-session: Xvfb on $DISPLAY"
fi

# Make the prefix copy now (not racing inside parallel tests), then a persistent server.
timeout 120 "$HERE/wine-exec.sh" cmd /c exit </dev/null >/dev/null 2>&1 \
    || { echo "!! Wine did not start within 120 s" >&2; exit 1; }
export QUILLANE_SESSION=1
timeout 20 wineserver -k >/dev/null 2>&1 || true
wineserver -p >/dev/null 2>&1 </dev/null
timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1 \
    || { echo "!! Wine's services did not start within 120 s" >&2; exit 1; }

"$@"
