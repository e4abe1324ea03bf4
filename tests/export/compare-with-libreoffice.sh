#!/usr/bin/env bash
# Converts the workbook that the export wrote (LibreOfficeSample.cpp) to CSV with LibreOffice,
# as a Linux program, and compares its rows and cells with the list's texts written beside it.
#     compare-with-libreoffice.sh FOLDER   (holding books.xlsx and expected.csv)
set -euo pipefail
FOLDER=$(readlink -f "$1")
rm -rf "$FOLDER/converted" "$FOLDER/profile"
# A profile of its own: no other LibreOffice process or earlier run is involved.
timeout 150 soffice --headless --norestore "-env:UserInstallation=file://$FOLDER/profile" \
    --convert-to "csv:Text - txt - csv (StarCalc):44,34,76,1" --outdir "$FOLDER/converted" \
    "$FOLDER/books.xlsx" >"$FOLDER/soffice.log" 2>&1 || { cat "$FOLDER/soffice.log"; exit 1; }
python3 - "$FOLDER/expected.csv" "$FOLDER/converted/books.csv" <<'PY'
import csv, sys
def rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.reader(f))
expected, converted = rows(sys.argv[1]), rows(sys.argv[2])
problems = []
if len(expected) != len(converted):
    problems.append(f"{len(converted)} rows, expected {len(expected)}")
for number, (want, got) in enumerate(zip(expected, converted), start=1):
    if want != got:
        problems.append(f"row {number}: {got!r}, expected {want!r}")
for line in problems:
    print(line)
print(f"{len(expected)} rows of {len(expected[0]) if expected else 0} cells compared")
print(f"{0 if problems else 1} passed, {1 if problems else 0} failed")
sys.exit(1 if problems else 0)
PY
