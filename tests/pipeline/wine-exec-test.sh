#!/usr/bin/env bash
# The second runs of tools/wine-exec.sh: a program that hangs at its exit after printing a clean
# pass runs once more and is listed, and so does one whose Wine fails its exit after a clean pass
# (glibc's assertion, code 127); that second run counts on its own output alone. One that
# failed, crashed (at once, Wine's crash debugger being off in the prefix, or kept running by
# it), or hangs before its verdict is never run again. A program that fails at its start is run
# again only when Wine failed it (before the program's start mark, printing nothing but Wine's
# lines: its loader's errors are on), never on a code of its own; one whose output another
# process holds open after it ended is not waited for, and is listed. The output is judged with
# the test programs' own pass and fail patterns (a FAILED line fails a run that also passed). A
# program given one of the session's desktops runs in that desktop's prefix and display, after
# what an earlier test left there has been ended; one without a desktop gets no display. A
# desktop's start (tools/wine-target.sh) fails when its server or its services do.
# Runs inside a wine-session of the build tree, on a desktop of its own (CTest's resource).
# Usage: wine-exec-test.sh PROBE_EXE PASS_PATTERN FAIL_PATTERN   (CTest's regular expressions)
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROBE=$1 PASS_PATTERN=$2 FAIL_PATTERN=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUILLANE_EXIT_GRACE=2 QUILLANE_RETRY_LOG=$work/second-runs.txt
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
own_desktop=${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}
[ -n "$own_desktop" ] || { echo "FAILED: no desktop given (run by CTest in a wine-session)"; exit 1; }
without_desktop() { env -u CTEST_RESOURCE_GROUP_0_DESKTOPS -u CTEST_RESOURCE_GROUP_0 "$@"; }
# A tee that starts a second late, as on a loaded machine: a run's watcher then reads the log
# before tee has opened it.
mkdir "$work/bin"
printf '#!/bin/sh\nsleep 1\nexec %s "$@"\n' "$(command -v tee)" >"$work/bin/tee"
chmod +x "$work/bin/tee"

# Each case: the probe's mode, the time limit of wine-exec.sh (its code is 124 when the limit
# ended it), the code expected, the probe's runs, CTest's verdict on the output (the pass and
# fail patterns of tests/CMakeLists.txt), and the reason listed ("-": nothing listed; a
# pattern).
while IFS='|' read -r mode limit code runs verdict listed; do
    : >"$QUILLANE_RETRY_LOG"
    PATH=$work/bin:$PATH without_desktop timeout "$limit" "$ROOT/tools/wine-exec.sh" \
        "$PROBE" "$mode" "Z:$work/marker-$mode" >"$work/output-$mode" 2>&1
    status=$?
    got_verdict=fail
    grep -qE "$PASS_PATTERN" "$work/output-$mode" && ! grep -qE "$FAIL_PATTERN" "$work/output-$mode" &&
        got_verdict=pass
    got="$status|$(cat "$work/marker-$mode.runs" 2>/dev/null | grep -c .)|$got_verdict|$(cut -d: -f2- "$QUILLANE_RETRY_LOG" | sed 's/^ *//')"
    want="$code|$runs|$verdict|$([ "$listed" = - ] || echo "$listed")"
    if [[ $got == $want ]]; then
        echo "ok: $mode"
    else
        fail "$mode: got '$got', expected '$want'"
        sed 's/^/    /' "$work/output-$mode"
    fi
done <<'CASES'
verdict|60|0|1|pass|-
hang-after-verdict-once|60|0|2|pass|printed its verdict, then did not exit within 2 s; run once more
hang-after-verdict|60|137|2|fail|printed its verdict, then did not exit within 2 s; run once more
fail-then-hang-once|60|137|1|fail|-
hang-then-quit|60|1|2|fail|printed its verdict, then did not exit within 2 s; run once more
hang-then-slow-verdict|60|0|2|pass|printed its verdict, then did not exit within 2 s; run once more
crash-after-verdict-once|60|5|1|fail|-
unhandled-then-hang-once|60|137|1|fail|-
ld-so-exit-once|60|0|2|pass|printed a clean pass, then Wine failed its exit (code 127: Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion *); run once more
passed-and-failed|60|0|1|fail|-
abort|60|3|1|fail|-
throw-at-start|60|3|1|fail|-
exit-1|60|1|1|fail|-
wine-start-failure-once|60|0|2|pass|Wine did not start it (code 53: wine: failed to open *: c0000135); run once more
wine-start-failure-then-quit|60|1|2|fail|Wine did not start it (code 53: wine: failed to open *: c0000135); run once more
dll-start-fails-once|60|0|2|pass|Wine did not start it (code 66: *:err:module:*"exit_hang_probe_start.dll" failed to initialize*); run once more
exit-1-before-start-once|60|0|2|pass|Wine did not start it (code 1, nothing printed, no start mark); run once more
verdict-leaving-a-child|40|0|1|pass|its output stayed open after it ended (held by exit_hang_probe,wineserver*); not waited for
hang-before-verdict|10|124|1|fail|-
CASES
grep -q 'ended with exit code 137' "$work/output-hang-after-verdict" ||
    fail "a program ended after its second run does not say its exit code"
# A crash ends its run at once: the prefix has no crash debugger to report it (and meanwhile keep
# the program running, past the exit grace on a loaded machine).
! grep -q '^Backtrace:' "$work/output-crash-after-verdict-once" ||
    fail "a crash started Wine's crash debugger"

# Without a desktop: the tree's prefix and no display. On this test's desktop: that desktop's
# prefix and display.
read -ra displays <<<"$QUILLANE_DESKTOP_DISPLAYS"
desktop=${own_desktop#id:}; desktop=${desktop%%,*}
for where in none "$desktop"; do
    prefix=$QUILLANE_WINEPREFIX display=-
    if [ "$where" != none ]; then
        display=${displays[$where]}
        [ "$where" = 0 ] || prefix+=-desktop$where
    fi
    want="where: \\??\\Z:${prefix//\//\\} $display"
    if [ "$where" = none ]; then
        got=$(without_desktop timeout 60 "$ROOT/tools/wine-exec.sh" "$PROBE" where 2>&1)
    else
        got=$(timeout 60 "$ROOT/tools/wine-exec.sh" "$PROBE" where 2>&1)
    fi
    got=$(tr -d '\r' <<<"$got" | grep '^where:')
    [ "$got" = "$want" ] && echo "ok: where, desktop $where" ||
        fail "where, desktop $where: got '$got', expected '$want'"
done

# A test that leaves a program on its desktop (as a timed-out one does): the next test there
# finds it ended, and the desktop's keeper and Wine's services still running.
prefix=$QUILLANE_WINEPREFIX
[ "$desktop" = 0 ] || prefix+=-desktop$desktop
running() {  # PATTERN: the prefix's processes whose command line matches
    local pid
    for pid in $(grep -lzxF "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
        tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qi -- "$1" && echo "$pid"
    done
}
keeper_before=$(running 'desktop_keeper\.exe') services_before=$(running 'services\.exe')
: >"$QUILLANE_RETRY_LOG"
timeout 60 "$ROOT/tools/wine-exec.sh" "$PROBE" leave-on-desktop >"$work/output-leave" 2>&1 ||
    fail "leave-on-desktop: $(cat "$work/output-leave")"
[ -n "$(running ' left-over')" ] || fail "the probe left nothing on the desktop"
got=$(timeout 60 "$ROOT/tools/wine-exec.sh" "$PROBE" find-left-over 2>&1 | tr -d '\r')
grep -qx 'left over: no' <<<"$got" && echo "ok: a left-over program ended" ||
    fail "the next test on the desktop found what the earlier one left: $got"
grep -q "^$(basename "$PROBE"): desktop $desktop still held an earlier test's programs (.*left-over.*); ended them first$" \
    "$QUILLANE_RETRY_LOG" || fail "the ended programs are not listed: $(cat "$QUILLANE_RETRY_LOG")"
[ "$(running 'desktop_keeper\.exe')" = "$keeper_before" ] && [ "$(running 'services\.exe')" = "$services_before" ] &&
    [ -n "$services_before" ] && echo "ok: keeper and services kept" ||
    fail "the keeper or Wine's services were ended ($keeper_before/$services_before)"

# The second run after an exit hang starts on a cleared desktop too: what its first run left
# there (as a test that started the program and then hung at its exit) is ended before it.
: >"$QUILLANE_RETRY_LOG"
got=$(timeout 90 "$ROOT/tools/wine-exec.sh" "$PROBE" leave-then-hang-once "Z:$work/marker-leave-hang" 2>&1 | tr -d '\r')
grep -qx 'left over: no' <<<"$got" && echo "ok: a second run starts on a cleared desktop" ||
    fail "the second run found what its first run left: $got"

# A desktop's start (the session's step, keeper included) fails when its server cannot start (no
# prefix) or its services do not start within their time (a prefix still to be made, given 2 s).
. "$ROOT/tools/wine-target.sh"
mkdir "$work/unmade-prefix"
for case in "no-prefix|$work/no-prefix" "too-slow|$work/unmade-prefix"; do
    name=${case%%|*} start_prefix=${case#*|}
    if ( wine_start_desktop "$start_prefix" "" 2 "$PROBE" ); then
        fail "desktop start $name: reported as started"
    else
        echo "ok: desktop start $name failed"
    fi
    wine_stop_desktop "$start_prefix"
done
[ "$failures" = 0 ]
