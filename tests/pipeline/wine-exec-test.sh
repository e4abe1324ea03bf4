#!/usr/bin/env bash
# The second runs of tools/wine-exec.sh: a program that hangs at its exit after printing its
# verdict runs once more and is listed; one that hangs before its verdict is never run again;
# one whose output another process holds open after it ended is not waited for, and is listed;
# a program given one of the session's desktops runs in that desktop's prefix and display.
# Runs inside a wine-session of the build tree. Usage: wine-exec-test.sh PROBE_EXE
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROBE=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUILLANE_EXIT_GRACE=2 QUILLANE_RETRY_LOG=$work/second-runs.txt
failures=0

# Each case: the probe's mode, the time limit of wine-exec.sh (its code is 124 when the limit
# ended it), the code expected, the probe's runs, and the reason listed ("-": nothing listed; a
# pattern).
while IFS='|' read -r mode limit code runs listed; do
    : >"$QUILLANE_RETRY_LOG"
    timeout "$limit" "$ROOT/tools/wine-exec.sh" "$PROBE" "$mode" "Z:$work/marker" \
        >"$work/output-$mode" 2>&1
    status=$?
    got="$status|$(grep -c '^probe:' "$work/output-$mode")|$(cut -d: -f2- "$QUILLANE_RETRY_LOG" | sed 's/^ *//')"
    want="$code|$runs|$([ "$listed" = - ] || echo "$listed")"
    if [[ $got == $want ]]; then
        echo "ok: $mode"
    else
        echo "FAILED: $mode: got '$got', expected '$want'"
        sed 's/^/    /' "$work/output-$mode"
        failures=$((failures + 1))
    fi
done <<'CASES'
verdict|60|0|1|-
hang-after-verdict-once|60|0|2|printed its verdict, then did not exit within 2 s; run once more
hang-after-verdict|60|137|2|printed its verdict, then did not exit within 2 s; run once more
verdict-leaving-a-child|40|0|1|its output stayed open after it ended (held by exit_hang_probe,wineserver*); not waited for
hang-before-verdict|10|124|1|-
CASES
# Each desktop of the session: its prefix (the tree's own for the first) and its display.
read -ra displays <<<"$QUILLANE_DESKTOP_DISPLAYS"
for desktop in "${!displays[@]}"; do
    prefix=$QUILLANE_WINEPREFIX
    [ "$desktop" = 0 ] || prefix+=-desktop$desktop
    want="where: \\??\\Z:${prefix//\//\\} ${displays[$desktop]}"
    got=$(CTEST_RESOURCE_GROUP_COUNT=1 CTEST_RESOURCE_GROUP_0=desktops \
        CTEST_RESOURCE_GROUP_0_DESKTOPS="id:$desktop,slots:1" \
        timeout 60 "$ROOT/tools/wine-exec.sh" "$PROBE" where 2>&1 | tr -d '\r' | grep '^where:')
    if [ "$got" = "$want" ]; then
        echo "ok: desktop $desktop"
    else
        echo "FAILED: desktop $desktop: got '$got', expected '$want'"
        failures=$((failures + 1))
    fi
done
grep -q 'ended with exit code 137' "$work/output-hang-after-verdict" ||
    { echo "FAILED: a program ended after its second run does not say its exit code"; failures=$((failures + 1)); }
[ "$failures" = 0 ]
