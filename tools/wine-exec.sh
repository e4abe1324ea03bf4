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
# runs on that desktop's display, in its prefix and so with its server. Inside a session a test
# without a desktop gets no display: one that opens a window fails instead of sharing a desktop
# with the tests that hold it.
desktop=""
if [ -n "${QUILLANE_SESSION:-}" ]; then
    if [[ "${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}" =~ ^id:([0-9]+), ]]; then
        desktop=${BASH_REMATCH[1]}
        read -ra desktop_displays <<<"${QUILLANE_DESKTOP_DISPLAYS:-}"
        [ -n "${desktop_displays[$desktop]:-}" ] ||
            { echo "wine-exec: the session has no desktop $desktop" >&2; exit 1; }
        export DISPLAY=${desktop_displays[$desktop]}
        QUILLANE_WINEPREFIX=$(wine_desktop_prefix "$QUILLANE_WINEPREFIX" "$desktop")
    else
        unset DISPLAY
    fi
fi
TEMPLATE=$(wine_prefix_template "$QUILLANE_WINE_TARGET")
# Wine's loader says why it could not start a program (its errors alone: a test's output stays
# its own).
export WINEPREFIX=$QUILLANE_WINEPREFIX WINEDEBUG=-all,err+module WINEDLLOVERRIDES="mscoree,mshtml="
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
# The file that a test program makes first of all (tests/support/StartMark.cpp): once it exists,
# the program's own code ran, and whatever ended the run was not Wine's start.
mark=$work/started
export QUILLANE_START_MARK="Z:${mark//\//\\}"

# GoogleTest's closing line ("[==========] N tests from M test suites ran."), printed whether
# the cases passed or not.
printed_verdict() { grep -q '^\[==========\] .* ran\.' "$log"; }
# The verdict of a clean pass: GoogleTest's PASSED line and no FAILED line.
passed() { grep -q '^\[  PASSED  \] ' "$log" && ! grep -q '^\[  FAILED  \] ' "$log"; }

# Watches a run until its output ends. Once GoogleTest's verdict is out, the program only has to
# exit: one still running EXIT_GRACE seconds later is ended (marked "hung"). Once the program
# has ended, whatever still holds its output open is another process that inherited it: after a
# few seconds the output is no longer waited for (marked "held").
watch_run() {  # PROGRAM_PID TEE_PID
    local deadline="" ended=""
    while kill -0 "$2" 2>/dev/null; do
        if kill -0 "$1" 2>/dev/null; then
            if [ -z "$deadline" ] && printed_verdict 2>/dev/null; then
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

# The Wine programs of this prefix, one line each: the process id and the command line (Wine
# writes the Windows one), found by the environment Wine starts them with; with a DISPLAY,
# only those on it. Each process is read with builtins alone: a process started per candidate
# costs seconds on a loaded machine, and this runs around every test.
wine_processes() {  # [DISPLAY]
    local pid word on
    local -a words
    for pid in $(grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
        if [ -n "${1:-}" ]; then
            mapfile -d '' words 2>/dev/null <"/proc/$pid/environ" || continue
            on=""
            for word in "${words[@]}"; do [ "$word" != "DISPLAY=$1" ] || { on=1; break; }; done
            [ -n "$on" ] || continue
        fi
        mapfile -d '' words 2>/dev/null <"/proc/$pid/cmdline" || continue
        [ ${#words[@]} -eq 0 ] || echo "$pid ${words[*]}"
    done
    return 0
}

# Ends what an earlier test left on this desktop: the Windows programs on its display (a timed-
# out test's Quillane.exe, detached by Wine, with its windows, focus and single-instance
# event), but the session's keeper and Wine's own services. CTest gives a desktop to one test
# at a time, so none of them belongs to a test that still runs.
clear_desktop() {
    local pid line left=""
    local -a pids=()
    while read -r pid line; do
        case "${line,,}" in
            c:\\windows\\*|*\\desktop_keeper.exe*) ;;
            [a-z]:\\*) pids+=("$pid"); left+="${left:+,}$line" ;;
        esac
    done < <(wine_processes "$DISPLAY")
    [ ${#pids[@]} -gt 0 ] || return 0
    kill -9 "${pids[@]}" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "${pids[@]}" 2>/dev/null || break
        sleep 0.1
    done
    note_run "$(run_name "$@"): desktop $desktop still held an earlier test's programs ($left); ended them first"
}

# Runs the program once, its output (stderr within stdout) shown as it comes and kept in $log,
# which holds this run's output alone.
run_once() {
    local status=0
    rm -f "$work/pipe" "$work/hung" "$work/held" "$mark"
    : >"$log"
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

# Wine's own lines: its loader's ("wine: failed to open ...", "wine: could not load
# kernel32.dll ...", "0024:err:module:import_dll ..."), its client's, and the one it prints for a
# program's crash ("wine: Unhandled page fault ...").
wine_lines='^(wine: |wine client error|[0-9a-f]+:err:module:)'
# The line Wine prints for an unhandled exception, if the run's output holds one.
crash_line() { grep -m1 '^wine: Unhandled' "$log" | tr -d '\r' || true; }

# Why Wine, not the program, failed the run that ended with STATUS, or nothing. A start that
# Wine fails (a DLL that fails to start: code 66; a library not found: 53; its server gone during
# the start: 1 or 131) ends before the program's start mark, printing nothing but Wine's lines,
# or nothing at all. Once the mark exists every failure is the program's (abort() with code 3,
# an exception in a static initialiser, an early exit(n)). A crash is never asked about.
wine_start_failure() {  # STATUS
    [ "$1" -ne 0 ] && [ ! -e "$mark" ] || return 0
    ! grep -qvE "$wine_lines|^\s*$" "$log" || return 0
    local line
    line=$(grep -m1 -E "$wine_lines" "$log" | tr -d '\r')
    if [ -n "$line" ]; then
        echo "Wine did not start it (code $1: $line)"
    else
        echo "Wine did not start it (code $1, nothing printed, no start mark)"
    fi
}

# Why Wine failed the exit of a run that ended with STATUS after a clean pass, or nothing: glibc's
# assertion in the Wine process's own exit, seen now and then on this system (code 127).
wine_exit_failure() {  # STATUS
    local line
    [ "$1" -eq 127 ] && passed || return 0
    line=$(grep -m1 '^Inconsistency detected by ld\.so: dl-fini\.c: ' "$log" | tr -d '\r')
    [ -z "$line" ] || echo "printed a clean pass, then Wine failed its exit (code 127: $line)"
}

# Whether the run answers with GoogleTest's verdict: a run of a test program's cases, not the
# listing of them (CTest's discovery of the cases) nor one of Wine's own programs (named, not a
# path: the cmd that starts a prefix).
answers_with_verdict() {
    [ -f "$1" ] && [[ " $* " != *" --gtest_list_tests "* ]]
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

[ -z "$desktop" ] || clear_desktop "$@"
status=0
run_once "$@" || status=$?
# Faults of Wine's, not of the program, seen now and then on a loaded machine, give one more
# run: a start that Wine fails (see wine_start_failure), a program that passed (its verdict out,
# clean) and then hangs at its exit, and Wine's own exit failing after a clean pass (see
# wine_exit_failure). A program that crashed (Wine's "Unhandled" line) is never run again, even
# when its crash debugger kept it running; one that failed and then hangs is ended but not run
# again; one that hangs before its verdict neither: the test's time-out fails it. CTest reads
# both runs' output, so a second run is judged here on its own: a run of a test's cases that
# prints no clean pass fails, even with code 0.
reason=""
crash=$(crash_line)
if [ -n "$crash" ]; then
    echo "wine-exec: $(run_name "$@"): crashed ($crash); not run again" >&2
elif [ -f "$work/hung" ] && passed; then
    reason="printed its verdict, then did not exit within $EXIT_GRACE s"
elif [ -f "$work/hung" ]; then
    echo "wine-exec: $(run_name "$@"): failed, then did not exit within $EXIT_GRACE s; not run again" >&2
else
    reason=$(wine_exit_failure "$status")
    [ -n "$reason" ] || reason=$(wine_start_failure "$status")
fi
if [ -n "$reason" ]; then
    note_second_run "$reason" "$@"
    status=0
    [ -z "$desktop" ] || clear_desktop "$@"
    run_once "$@" || status=$?
    if [ "$status" -eq 0 ] && answers_with_verdict "$@" && ! passed; then
        echo "wine-exec: $1 ended with exit code 0 in its second run, printing no clean pass of its own; that counts as a failure" >&2
        exit 1
    fi
fi
# The exit code is also said in words: a test's pass pattern makes CTest ignore the code.
[ "$status" -eq 0 ] || echo "wine-exec: $1 ended with exit code $status" >&2
exit "$status"
