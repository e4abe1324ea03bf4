#!/usr/bin/env python3
"""Writes the C++ table of pinyin initials of the GB2312 Chinese characters.

For each code of the GB2312 Chinese area (lead byte 0xB0 to 0xF7, trail byte 0xA1 to 0xFE)
the table holds the upper-case first letter of the character's first listed kMandarin reading
in Unihan_Readings.txt (Debian's unicode-data package), or '-' when the code holds no
character or the character has no reading. The code is mapped to its character by decoding it
as GBK, whose two-byte area includes GB2312 unchanged.

Usage: pinyin_table.py UNIHAN_READINGS(.txt or .txt.bz2) OUTPUT.cpp
"""
import bz2
import sys
import unicodedata

LEADS = range(0xB0, 0xF8)
TRAILS = range(0xA1, 0xFF)
NO_INITIAL = "-"


def read_first_readings(path):
    opener = bz2.open if path.endswith(".bz2") else open
    readings = {}
    with opener(path, "rt", encoding="utf-8") as source:
        for line in source:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 3 and fields[1] == "kMandarin" and fields[0].startswith("U+"):
                readings[chr(int(fields[0][2:], 16))] = fields[2].split()[0]
    return readings


def initial_of(reading):
    # "ān" -> "A": the tone mark comes off with the decomposition.
    first = unicodedata.normalize("NFD", reading)[0].upper()
    return first if "A" <= first <= "Z" else NO_INITIAL


def table_rows(readings):
    rows = []
    for lead in LEADS:
        row = []
        for trail in TRAILS:
            try:
                character = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                row.append(NO_INITIAL)
                continue
            reading = readings.get(character)
            row.append(initial_of(reading) if reading else NO_INITIAL)
        rows.append("".join(row))
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, output = sys.argv[1], sys.argv[2]
    rows = table_rows(read_first_readings(source))
    found = sum(len(row) - row.count(NO_INITIAL) for row in rows)
    # GB2312 holds 6,763 Chinese characters; far fewer means the wrong source file.
    if found < 6700:
        sys.exit(f"pinyin_table.py: only {found} initials found in {source}")
    lines = [
        "// Generated at build time by tools/pinyin_table.py from Unihan kMandarin readings.",
        '#include "platform/text/PinyinTable.h"',
        "",
        "namespace platform {",
        "",
        "const char kGb2312PinyinInitials[kGb2312Rows * kGb2312Columns + 1] =",
    ]
    for lead, row in zip(LEADS, rows):
        lines.append(f'    "{row}"  // {lead:02X}')
    lines[-1] = lines[-1].replace('"  //', '";  //', 1)
    lines += ["", "}  // namespace platform", ""]
    with open(output, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
