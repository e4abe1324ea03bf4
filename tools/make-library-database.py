#!/usr/bin/env python3
"""Builds the delivered Library.mdb (an SQLite file) from the readable text in data/.

    make-library-database.py --data DATA_DIR --password-header HEADER --output FILE

data/schema.sql holds the tables; data/builtin-rows/<table>.tsv their built-in rows (a
header line of column names, then one row per line, columns separated by one tab, lines
starting with # ignored). The tool adds what cannot be kept as text: the salted hash of the
database password (its default, read from the one line of HEADER that defines it), the
operators' password hashes, and fifty captcha pictures that it draws itself.

Hash format, for the database password and for 用户库.用户密码 alike:
    pbkdf2-sha256$<iterations>$<salt as lower-case hex>$<derived key as lower-case hex>
PBKDF2 with HMAC-SHA-256 over the password's bytes, a random 16-byte salt, a 32-byte key.
"""
import argparse
import hashlib
import os
import random
import re
import sqlite3
import struct
import sys
import zlib

DATABASE_PASSWORD_ITERATIONS = 20000
USER_PASSWORD_ITERATIONS = 100000
CAPTCHA_COUNT = 50
CAPTCHA_WIDTH, CAPTCHA_HEIGHT = 100, 35
# Upper-case letters without I and O, which read like 1 and 0.
CAPTCHA_LETTERS = "ABCDEFGHJKLMNPQRSTUVWXYZ"


def password_hash(password, iterations):
    salt = os.urandom(16)
    key = hashlib.pbkdf2_hmac("sha256", password.encode("ascii"), salt, iterations, 32)
    return f"pbkdf2-sha256${iterations}${salt.hex()}${key.hex()}"


def read_default_password(header):
    with open(header, encoding="utf-8") as f:
        match = re.search(r'kDefaultDatabasePassword\s*=\s*"([^"]*)"', f.read())
    if not match:
        sys.exit(f"make-library-database: no kDefaultDatabasePassword in {header}")
    return match.group(1)


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    header = lines[0].split("\t")
    rows = []
    for number, line in enumerate(lines[1:], 2):
        fields = line.split("\t")
        if len(fields) != len(header):
            sys.exit(f"make-library-database: {path}: row {number} has {len(fields)} fields, "
                     f"not {len(header)}")
        rows.append(dict(zip(header, fields)))
    return rows


def insert(db, table, row):
    columns = ",".join(f'"{name}"' for name in row)
    marks = ",".join("?" for _ in row)
    db.execute(f'insert into "{table}" ({columns}) values ({marks})', list(row.values()))


# A 5 x 7 pixel face for the captcha letters, one text row per pixel row.
GLYPHS = {
    "A": ".###.#...##...#######...##...##...#", "B": "####.#...#####.#...##...##...#####.",
    "C": ".###.#...##....#....#....#...#.###.", "D": "####.#...##...##...##...##...#####.",
    "E": "######....####.#....#....#....#####", "F": "######....####.#....#....#....#....",
    "G": ".###.#...##....#.####...##...#.####", "H": "#...##...#######...##...##...##...#",
    "J": "..###...#....#....#....##..#..##...", "K": "#...##..#.###..#.#..#..#.#...##...#",
    "L": "#....#....#....#....#....#....#####", "M": "#...###.###.#.##...##...##...##...#",
    "N": "#...###..##.#.##..###...##...##...#", "P": "####.#...##...#####.#....#....#....",
    "Q": ".###.#...##...##...##.#.##..#..##.#", "R": "####.#...##...#####.#.#..#..#.#...#",
    "S": ".#####....#.....###.....#....#####.",
    "T": "#####..#....#....#....#....#....#..", "U": "#...##...##...##...##...##...#.###.",
    "V": "#...##...##...##...##...#.#.#...#..", "W": "#...##...##...##.#.##.#.##.#.#.#.#.",
    "X": "#...##...#.#.#...#...#.#.#...##...#", "Y": "#...##...#.#.#...#....#....#....#..",
    "Z": "#####....#...#...#...#...#....#####",
}


def draw_captcha(text, rng):
    """A PNG of four letters in random colours and places, with dots and lines as noise."""
    pixels = [[(rng.randint(225, 255), rng.randint(225, 255), rng.randint(225, 255))
               for _ in range(CAPTCHA_WIDTH)] for _ in range(CAPTCHA_HEIGHT)]

    def put(x, y, colour):
        if 0 <= x < CAPTCHA_WIDTH and 0 <= y < CAPTCHA_HEIGHT:
            pixels[y][x] = colour

    for _ in range(6):  # lines behind the letters
        colour = (rng.randint(120, 210), rng.randint(120, 210), rng.randint(120, 210))
        x0, y0 = rng.randint(0, CAPTCHA_WIDTH), rng.randint(0, CAPTCHA_HEIGHT)
        x1, y1 = rng.randint(0, CAPTCHA_WIDTH), rng.randint(0, CAPTCHA_HEIGHT)
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            put(x0 + (x1 - x0) * s // steps, y0 + (y1 - y0) * s // steps, colour)
    scale = 3
    for i, letter in enumerate(text):
        glyph = GLYPHS[letter]
        colour = (rng.randint(0, 120), rng.randint(0, 120), rng.randint(0, 120))
        left = 8 + i * 22 + rng.randint(-2, 3)
        top = 4 + rng.randint(-2, 3)
        slant = rng.choice((-1, 0, 1))
        for row in range(7):
            for column in range(5):
                if glyph[row * 5 + column] == "#":
                    shift = slant * (3 - row) // 2
                    for dy in range(scale):
                        for dx in range(scale):
                            put(left + column * scale + dx + shift, top + row * scale + dy, colour)
    for _ in range(120):  # dots over everything
        put(rng.randrange(CAPTCHA_WIDTH), rng.randrange(CAPTCHA_HEIGHT),
            (rng.randint(0, 255), rng.randint(0, 255), rng.randint(0, 255)))
    return encode_png(pixels)


def encode_png(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def build(data_dir, header, output):
    temporary = output + ".building"
    if os.path.exists(temporary):
        os.remove(temporary)
    db = sqlite3.connect(temporary)
    with open(os.path.join(data_dir, "schema.sql"), encoding="utf-8") as f:
        db.executescript(f.read())
    insert(db, "数据库口令", {"口令散列": password_hash(read_default_password(header),
                                                        DATABASE_PASSWORD_ITERATIONS)})
    rows_dir = os.path.join(data_dir, "builtin-rows")
    for name in sorted(os.listdir(rows_dir)):
        if not name.endswith(".tsv"):
            continue
        table = name[:-4]
        for row in read_rows(os.path.join(rows_dir, name)):
            if table == "用户库":
                password = row.pop("初始密码")
                row["用户密码"] = password_hash(password, USER_PASSWORD_ITERATIONS) if password else ""
            insert(db, table, row)
    rng = random.Random(20180512)  # the same pictures and texts at every build
    for number in range(1, CAPTCHA_COUNT + 1):
        text = "".join(rng.choice(CAPTCHA_LETTERS) for _ in range(4))
        insert(db, "内置验证码库", {"id": number, "验证码图片": draw_captcha(text, rng),
                                   "验证码文字": text})
    db.commit()
    db.execute("vacuum")
    db.close()
    os.replace(temporary, output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", required=True)
    parser.add_argument("--password-header", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    build(args.data, args.password_header, args.output)


if __name__ == "__main__":
    main()
