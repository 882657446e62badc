#!/usr/bin/env python3
"""Draws the gallery's placeholder picture, shown while a fetched catalogue's
screenshot has not arrived (no dependencies): the placeholder icon's green
with its four lighter panels, at the gallery's 812 x 449."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "placeholder_screenshot.png")
WIDTH, HEIGHT = 812, 449
GREEN, PANEL, BAND = (46, 125, 50, 255), (200, 230, 201, 255), (129, 199, 132, 255)


def pixel(x, y):
    # Two by two panels in the middle third, each with a darker top band.
    px, py = (x - 246) % 170, (y - 90) % 140
    inside = 246 <= x < 246 + 2 * 170 and 90 <= y < 90 + 2 * 140
    if inside and px < 150 and py < 120:
        return BAND if py < 30 else PANEL
    return GREEN


def main():
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)
        for x in range(WIDTH):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(OUT, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
