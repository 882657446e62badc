#!/usr/bin/env python3
"""Draws the sound switch's icons (a speaker with waves, and with a cross) as
white-on-transparent 128x128 PNG files. Run from this folder to remake them."""
import math
import struct
import zlib

SIZE = 128
SS = 4  # supersampling per axis


def speaker(x, y):
    # Body: a box and a cone opening to the right.
    if 18 <= x <= 40 and 48 <= y <= 80:
        return True
    if 40 <= x <= 66:
        half = 16 + (x - 40) * (28 / 26)
        return abs(y - 64) <= half
    return False


def waves(x, y):
    r = math.hypot(x - 66, y - 64)
    angle = abs(math.atan2(y - 64, x - 66))
    if x < 70 or angle > 0.9:
        return False
    return 18 <= r <= 26 or 34 <= r <= 42


def cross(x, y):
    cx, cy = 94, 64
    dx, dy = x - cx, y - cy
    if abs(dx) > 20 or abs(dy) > 20:
        return False
    return abs(dx - dy) <= 6 or abs(dx + dy) <= 6


def write_png(name, inside):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    if inside(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS):
                        hits += 1
            row += bytes([255, 255, 255, round(255 * hits / (SS * SS))])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(name, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    write_png("sound_on.png", lambda x, y: speaker(x, y) or waves(x, y))
    write_png("sound_off.png", lambda x, y: speaker(x, y) or cross(x, y))
