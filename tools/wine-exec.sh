#!/usr/bin/env bash
# Runs a Windows program under the build tree's own Wine prefix (the tests' emulator), with the
# Wine of the build's target (QUILLANE_WINE_TARGET, x64 or x86; see wine-target.sh).
# The prefix is a copy of the one tools/setup.sh booted, made again when that one changes.
# A program run twice, or whose output another process held open (see below), is named in
# QUILLANE_RETRY_LOG, when set, one line each.
set -euo pipefail
: "${QUILLANE_WINEPREFIX:?QUILLANE_WINEPREFIX must name the Wine prefix of the build tree}"
: "${QUILLANE_WINE_TARGET:?QUILLANE_WINE_TARGET must name the build target (x64 or x86)}"
. "$(dirname "$0")/wine-target.sh"
wine_target_use "$QUILLANE_WINE_TARGET"
# A test given one of the session's desktops (CTest's resource "desktops", see wine-session.sh)
# runs on that desktop's display, in its prefix and so with its server.
if [ -n "${QUILLANE_SESSION:-}" ] && [[ "${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}" =~ ^id:([0-9]+), ]]; then
    desktop=${BASH_REMATCH[1]}
    read -ra desktop_displays <<<"${QUILLANE_DESKTOP_DISPLAYS:-}"
    [ -n "${desktop_displays[$desktop]:-}" ] ||
        { echo "wine-exec: the session has no desktop $desktop" >&2; exit 1; }
    export DISPLAY=${desktop_displays[$desktop]}
    QUILLANE_WINEPREFIX=$(wine_desktop_prefix "$QUILLANE_WINEPREFIX" "$desktop")
fi
TEMPLATE=$(wine_prefix_template "$QUILLANE_WINE_TARGET")
export WINEPREFIX=$QUILLANE_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
ready() { cmp -s "$TEMPLATE/.quillane-ready" "$WINEPREFIX/.quillane-ready"; }
# Inside a wine-session the prefix is in use: it was brought up to date when the session began.
if [ -z "${QUILLANE_SESSION:-}" ] && ! ready; then
    (
        flock 9
        if ! ready; then
            [ -f "$TEMPLATE/.quillane-ready" ] || { echo "no Wine prefix $TEMPLATE: run tools/setup.sh" >&2; exit 1; }
            # Copied aside and renamed: a copy cut short never looks ready.
            rm -rf "$WINEPREFIX" "$WINEPREFIX.copy"
            cp -a "$TEMPLATE" "$WINEPREFIX.copy" && mv -T "$WINEPREFIX.copy" "$WINEPREFIX"
        fi
    ) 9>"$WINEPREFIX.lock"
fi

# Seconds a test program may take to exit once GoogleTest has printed its verdict (a setting
# for the test of this script).
EXIT_GRACE=${QUILLANE_EXIT_GRACE:-20}
work=$(mktemp -d)
log=$work/output
trap 'rm -rf "$work"' EXIT

# Watches a run until its output ends. Once GoogleTest's verdict is out ("[==========] N tests
# from M test suites ran."), the program only has to exit: one still running EXIT_GRACE seconds
# later is ended (marked "hung"). Once the program has ended, whatever still holds its output
# open is another process that inherited it: after a few seconds the output is no longer
# waited for (marked "held").
watch_run() {  # PROGRAM_PID TEE_PID
    local deadline="" ended=""
    while kill -0 "$2" 2>/dev/null; do
        if kill -0 "$1" 2>/dev/null; then
            if [ -z "$deadline" ] && grep -q '^\[==========\] .* ran\.' "$log" 2>/dev/null; then
                deadline=$((SECONDS + EXIT_GRACE))
            fi
            if [ -n "$deadline" ] && [ "$SECONDS" -ge "$deadline" ]; then
                touch "$work/hung"
                kill -9 "$1" 2>/dev/null || true
            fi
        else
            [ -n "$ended" ] || ended=$((SECONDS + 5))
            if [ "$SECONDS" -ge "$ended" ]; then
                # The mark is written whole just before the reader is stopped: output that
                # ends by itself while its holders are looked up ends this watcher unmarked.
                holders "$2" >"$work/holders"
                mv "$work/holders" "$work/held"
                kill "$2" 2>/dev/null || true
            fi
        fi
        sleep 0.5
    done
}

# The names of the processes, but TEE_PID, that have the run's output open.
holders() {  # TEE_PID
    local fd process
    find /proc/[0-9]*/fd -lname "$work/pipe" 2>/dev/null | while read -r fd; do
        process=${fd#/proc/}; process=${process%%/*}
        [ "$process" = "$1" ] || tr -d '\n' <"/proc/$process/comm" 2>/dev/null || true
        echo
    done | grep . | sort -u | paste -sd, - || true
}

# Runs the program once, its output (stderr within stdout) shown as it comes and kept in $log.
run_once() {
    local status=0
    rm -f "$work/pipe" "$work/hung" "$work/held"
    mkfifo "$work/pipe"
    tee "$log" <"$work/pipe" &
    local tee_pid=$!
    wine "$@" <&0 >"$work/pipe" 2>&1 &
    local pid=$!
    # Its own output away from CTest's pipe, which would otherwise stay open while it sleeps.
    watch_run "$pid" "$tee_pid" </dev/null >/dev/null 2>&1 &
    local watcher=$!
    wait "$pid" || status=$?
    wait "$tee_pid" || true
    kill "$watcher" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
    if [ -f "$work/held" ]; then
        note_run "$(run_name "$@"): its output stayed open after it ended (held by $(cat "$work/held")); not waited for"
    fi
    return "$status"
}

# The test case that a run is (GoogleTest's filter), or the program.
run_name() {
    local arg
    for arg in "$@"; do
        case "$arg" in --gtest_filter=*) echo "${arg#--gtest_filter=} ($(basename "$1"))"; return ;; esac
    done
    basename "$1"
}

# A line for the run's list of what Wine did not do as asked (QUILLANE_RETRY_LOG), and for the
# test's own output.
note_run() {
    echo "wine-exec: $1" >&2
    [ -z "${QUILLANE_RETRY_LOG:-}" ] || echo "$1" >>"$QUILLANE_RETRY_LOG"
}

note_second_run() {  # REASON ARGUMENTS...
    local reason=$1; shift
    note_run "$(run_name "$@"): $reason; run once more"
}

status=0
run_once "$@" || status=$?
# Two faults of Wine's, not of the program, seen now and then on a loaded machine, give one
# more run: a start that fails (the program ends at once with an error, having printed nothing;
# every program run here prints before it can fail), and a program that printed its verdict
# and then hangs at its exit. A program that hangs before its verdict is not run again: the
# test's time-out fails it.
if [ -f "$work/hung" ]; then
    note_second_run "printed its verdict, then did not exit within $EXIT_GRACE s" "$@"
    status=0
    run_once "$@" || status=$?
elif [ "$status" -ne 0 ] && [ ! -s "$log" ]; then
    note_second_run "did not start (code $status, nothing printed)" "$@"
    status=0
    run_once "$@" || status=$?
fi
# The exit code is also said in words: a test's pass pattern makes CTest ignore the code.
[ "$status" -eq 0 ] || echo "wine-exec: $1 ended with exit code $status" >&2
exit "$status"
