#!/usr/bin/env python3
"""Writes a UTF-8 text of data/ as the program and Notepad read it: GBK, Windows line ends."""
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: windows-text.py SOURCE.txt TARGET.txt")
    with open(sys.argv[1], encoding="utf-8") as source:
        text = source.read()
    lines = text.replace("\r\n", "\n").split("\n")
    with open(sys.argv[2], "wb") as target:
        target.write("\r\n".join(lines).encode("gbk"))


if __name__ == "__main__":
    main()
