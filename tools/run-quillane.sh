#!/usr/bin/env bash
# Sets up (if needed), builds and starts Quillane under Wine. Without $DISPLAY it runs under
# its own Xvfb, saves a screenshot once the first window is up and runs until interrupted.
# The program runs in its own folder, build/run: the build's files are copied there, the
# database only when it is missing, so the library's data stays from one run to the next and
# the delivered file that the tests copy is never changed.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${QUILLANE_BUILD:-$ROOT/build}
SHOT=${QUILLANE_SCREENSHOT:-$BUILD/quillane-screen.png}
"$ROOT/tools/build.sh"
had_display=${DISPLAY:-}
RUN=$BUILD/run
mkdir -p "$RUN"
# Everything the build places beside the program, but the database.
find "$BUILD/bin" -maxdepth 1 -type f ! -name Library.mdb -exec cp {} "$RUN/" \;
[ -f "$RUN/Library.mdb" ] || cp "$BUILD/bin/Library.mdb" "$RUN/"

run() {
    cd "$RUN"
    wine Quillane.exe &
    local pid=$!
    if [ -z "$had_display" ]; then
        # Wait for a visible top-level window, then let it paint and take the picture.
        for _ in $(seq 1 120); do
            xdotool search --onlyvisible --name '.+' >/dev/null 2>&1 && break
            sleep 0.5
        done
        sleep 2
        import -window root "$SHOT" && echo "== run: screenshot saved to $SHOT"
        echo "== run: Quillane runs on $DISPLAY; press Ctrl+C to stop"
    fi
    wait "$pid"
}
echo "== run: starting Quillane.exe"
"$ROOT/tools/wine-session.sh" "$BUILD" bash -c "$(declare -f run); had_display='$had_display' RUN='$RUN' SHOT='$SHOT' run"
