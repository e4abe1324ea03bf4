#!/usr/bin/env bash
# Runs a command inside a Wine session of the build tree: the Wine of the tree's target (`wine`
# and `wineserver` in the command are that target's, see wine-target.sh), one or more desktops,
# each an X display (its own Xvfb when $DISPLAY is empty) with a Wine prefix and a persistent
# wineserver of its own whose background services were started with harmless handles, and
# everything stopped again on exit. Every start has a time-out.
# Test programs that use the desktop take one desktop each (CTest's resource "desktops", which
# this script writes into the tree's desktops.json); wine-exec.sh runs each in its desktop.
# There are QUILLANE_DESKTOPS desktops (one by default, and one only when the caller gives the
# display).
# Usage: wine-session.sh BUILD_DIR COMMAND...
set -euo pipefail
BUILD=$(cd "$1" && pwd); shift
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/wine-target.sh"
wine_target_use "$(wine_target_of "$BUILD")"
export QUILLANE_WINEPREFIX="$BUILD/wineprefix"
# Where wine-exec.sh names each program it ran a second time (tools/run-tests.sh shows them).
export QUILLANE_RETRY_LOG=${QUILLANE_RETRY_LOG:-$BUILD/second-runs.txt}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
SPEC=$BUILD/desktops.json

desktops=${QUILLANE_DESKTOPS:-1}
[ -z "${DISPLAY:-}" ] && [ "$desktops" -ge 1 ] || desktops=1

desktop_prefix() { wine_desktop_prefix "$QUILLANE_WINEPREFIX" "$1"; }

# The tree's desktops.json, CTest's list of the desktops: one test program on each at a time.
write_spec() {  # COUNT
    local entries="" d
    for ((d = 0; d < $1; d++)); do entries+="${entries:+,}{\"id\":\"$d\",\"slots\":1}"; done
    echo "{\"version\":{\"major\":1,\"minor\":0},\"local\":[{\"desktops\":[$entries]}]}" >"$SPEC"
}

# Stops a desktop's server and whatever of its Wine still runs.
stop_desktop() {  # DESKTOP
    wine_stop_desktop "$(desktop_prefix "$1")"
}

xvfb_pids=()
cleanup() {
    local d
    for ((d = 0; d < desktops; d++)); do stop_desktop "$d"; done
    for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # Outside a session a test runs in the one Wine of its environment.
    write_spec 1
}
trap cleanup EXIT

# An X display of its own, added to `displays`.
displays=()
start_xvfb() {
    local fifo display
    fifo=$(mktemp -u) && mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pids+=($!)
    display=$(timeout 20 head -n1 "$fifo" || true)
    rm -f "$fifo"
    [ -n "$display" ] || { echo "!! Xvfb did not start within 20 s" >&2; exit 1; }
    displays+=(":$display")
}

if [ -n "${DISPLAY:-}" ]; then
    displays=("$DISPLAY")
else
    for ((d = 0; d < desktops; d++)); do start_xvfb; done
    export DISPLAY=${displays[0]}
    echo "== wine-session: $desktops desktop(s), Xvfb on ${displays[*]}"
fi
export QUILLANE_DESKTOP_DISPLAYS="${displays[*]}"

# Runs a step on every desktop at once; fails when one of them fails. Wine, emulated above all,
# now and then hangs in its start: a desktop whose step did not finish in time is stopped and
# the step run again, twice at most.
on_every_desktop() {  # STEP
    local d pids=() failed=0
    for ((d = 0; d < desktops; d++)); do
        with_retries "$1" "$d" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    return "$failed"
}

with_retries() {  # STEP DESKTOP
    local attempt
    for attempt in 1 2 3; do
        "$1" "$2" && return 0
        echo "== wine-session: desktop $2 did not finish its $1 step in time (attempt $attempt)" >&2
        stop_desktop "$2"
    done
    return 1
}

# The prefix copy made now (not racing inside parallel tests).
make_prefix() {
    QUILLANE_WINEPREFIX=$(desktop_prefix "$1") timeout 120 "$HERE/wine-exec.sh" cmd /c exit \
        </dev/null >/dev/null 2>&1
}
# The tree's desktop keeper (tests/support/DesktopKeeper.cpp), when it is built.
KEEPER=$BUILD/tests/support/desktop_keeper.exe
# A persistent server, its background services and its desktop's own process started with
# harmless handles (the keeper holds the desktop until the server is stopped). A server or
# services that fail or hang fail the step, so that the desktop is started again.
start_server() {
    export WINEPREFIX DISPLAY=${displays[$1]} QUILLANE_SESSION=1
    WINEPREFIX=$(desktop_prefix "$1")
    wine_start_desktop "$WINEPREFIX" "$DISPLAY" 120 "$([ ! -f "$KEEPER" ] || echo "$KEEPER")"
}
on_every_desktop make_prefix || { echo "!! Wine did not start within 120 s, three times" >&2; exit 1; }
on_every_desktop start_server || { echo "!! Wine's services did not start within 120 s, three times" >&2; exit 1; }
export QUILLANE_SESSION=1
export WINEPREFIX=$QUILLANE_WINEPREFIX
write_spec "$desktops"

"$@"
