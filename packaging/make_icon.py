#!/usr/bin/env python3
"""Draws the application icon of the desktop entry (addon-catalogue.png,
128x128 RGBA): a rounded green tile holding a 2x2 grid of lighter cards, the
catalogue's list of add-ons. Run from this folder to remake it."""
import struct
import zlib

SIZE = 128
SS = 4  # supersampling per axis

BACKGROUND = (46, 125, 50)
CARD = (200, 230, 201)
CARD_TOP = (129, 199, 132)


def rounded_box(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(x, y):
    """The colour at a point, or None where the icon is transparent."""
    if not rounded_box(x, y, 4, 4, 124, 124, 22):
        return None
    for col in range(2):
        for row in range(2):
            x0, y0 = 20 + col * 48, 20 + row * 48
            if rounded_box(x, y, x0, y0, x0 + 40, y0 + 40, 8):
                return CARD_TOP if y < y0 + 14 else CARD
    return BACKGROUND


def write_png(name):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            total = [0, 0, 0]
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    c = colour_at(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            total[i] += c[i]
            if hits:
                row += bytes([round(total[i] / hits) for i in range(3)] + [round(255 * hits / (SS * SS))])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(name, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    write_png("addon-catalogue.png")
