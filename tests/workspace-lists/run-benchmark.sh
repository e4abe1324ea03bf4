#!/usr/bin/env bash
# Runs the shared list's benchmark: makes the large library file when it is missing, times the
# sqlite3 shell on the book list query (best of three, output discarded), then runs
# workspace_lists_benchmark.exe under Wine on the same file with that time, which prints both
# figures and their ratio, the header-click sort times and the memory.
#     tests/workspace-lists/run-benchmark.sh [build folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(readlink -f "${1:-$ROOT/build}")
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
"$ROOT/tools/wine-session.sh" "$BUILD" \
    wine "$BUILD/tests/workspace-lists/workspace_lists_benchmark.exe" "Z:$LARGE" "$best"
