#!/usr/bin/env bash
# Runs a benchmark program on the large library file: makes the file when it is missing, times
# the sqlite3 shell on the book list query (best of three, output discarded), then runs the
# program under Wine with the file and that time, so that it can print its own figures beside
# the shell's.
#     tools/run-large-benchmark.sh BUILD_DIR PROGRAM (a path inside the build folder)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(readlink -f "$1")
PROGRAM=$2
LARGE=$BUILD/large/Library.mdb
if [ ! -f "$LARGE" ]; then
    python3 "$ROOT/tools/generate-large-library.py" --base "$BUILD/bin/Library.mdb" --output "$LARGE"
fi
QUERY="select id,[书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],[书架位置],[状态],[入库日期],[备注]  from [书刊库] order by [书刊编码],[书刊名称],[书刊条码];"
best=$(python3 - "$LARGE" "$QUERY" <<'PY'
import subprocess, sys, time
times = []
for run in range(3):
    start = time.perf_counter()
    subprocess.run(["sqlite3", sys.argv[1], sys.argv[2]], stdout=subprocess.DEVNULL, check=True)
    times.append(time.perf_counter() - start)
print(f"{min(times):.4f}")
PY
)
"$ROOT/tools/wine-session.sh" "$BUILD" wine "$BUILD/$PROGRAM" "Z:$LARGE" "$best"
