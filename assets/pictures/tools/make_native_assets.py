#!/usr/bin/env python3
"""Draws the sandbox network's native advertisement pictures (no dependencies)."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "native")


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def ad_choices(x, y):
    # A light-blue disc with a white triangle pointing right.
    c = 32
    r = math.hypot(x - c + 0.5, y - c + 0.5)
    if r > 30:
        return (0, 0, 0, 0)
    if 20 <= x <= 46 and abs(y - c) <= (x - 20) * 0.55 and x - 20 <= 26:
        return (255, 255, 255, 255)
    return (0, 170, 210, 255)


def icon(x, y):
    # A rounded orange tile with a cube drawn in lighter faces.
    w = 128
    corner = 24
    dx = max(corner - x, x - (w - 1 - corner), 0)
    dy = max(corner - y, y - (w - 1 - corner), 0)
    if math.hypot(dx, dy) > corner:
        return (0, 0, 0, 0)
    u, v = x - 64, y - 64
    if abs(u) < 36 and -36 < v < 0 and abs(u) * 0.5 - 18 < v + 18 < 18 - abs(u) * 0.5:
        return (255, 236, 200, 255)
    if abs(u) < 36 and 0 <= v < 40 and v < 30 + (36 - abs(u)) * 0.5:
        return (255, 200, 120, 255) if u < 0 else (230, 150, 70, 255)
    return (245, 124, 40, 255)


def image(x, y):
    # A wide banner: a sky gradient over blocky green hills.
    w, h = 382, 200
    block = 14
    bx = (x // block) * block
    hill = h * 0.58 + 26 * math.sin(bx / 41.0) + 12 * math.sin(bx / 13.0 + 0.7)
    hill = (int(hill) // block) * block
    if y >= hill:
        depth = (y - hill) // block
        if depth == 0:
            return (96, 190, 80, 255)
        return (134 - 6 * depth, 96 - 4 * depth, 62 - 3 * depth, 255)
    t = y / max(hill, 1)
    return (int(90 + 90 * t), int(150 + 60 * t), 240, 255)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "ad_choices.png"), 64, 64, ad_choices)
    write_png(os.path.join(OUT, "icon.png"), 128, 128, icon)
    write_png(os.path.join(OUT, "image.png"), 382, 200, image)


if __name__ == "__main__":
    main()
