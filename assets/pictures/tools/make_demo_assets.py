#!/usr/bin/env python3
"""Draws the demonstration scene's pictures and click sound (no dependencies)."""
import math
import os
import struct
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(os.path.dirname(HERE))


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


def landscape(x, y):
    w, h = 480, 240
    hill = h * 0.62 + 28 * math.sin(x / 47.0) + 14 * math.sin(x / 17.0 + 1.3)
    far = h * 0.50 + 22 * math.sin(x / 71.0 + 2.0)
    sun = math.hypot(x - 370, y - 60)
    if sun < 30:
        return (255, 226, 92, 255)
    if y > hill:
        shade = int(30 * (y - hill) / (h - hill + 1))
        return (62 - shade // 2, 160 - shade, 70 - shade // 2, 255)
    if y > far:
        return (96, 128, 160, 255)
    t = y / far
    return (int(110 + 80 * t), int(170 + 50 * t), 240, 255)


def badge(x, y):
    c = 63.5
    d = math.hypot(x - c, y - c)
    if d > 62:
        return (0, 0, 0, 0)
    if d > 54:
        return (250, 250, 250, 255)
    angle = math.atan2(y - c, x - c)
    star = 30 + 14 * math.cos(5 * angle)
    if d < star:
        return (255, 196, 40, 255)
    return (200, 60, 70, 255)


def click_sound(path):
    rate = 22050
    frames = bytearray()
    for i in range(int(rate * 0.04)):
        t = i / rate
        v = math.sin(2 * math.pi * 1200 * t) * math.exp(-t * 90)
        frames.extend(struct.pack("<h", int(v * 12000)))
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(bytes(frames))


if __name__ == "__main__":
    pictures = os.path.join(ASSETS, "pictures", "demo")
    sounds = os.path.join(ASSETS, "sounds", "demo")
    os.makedirs(pictures, exist_ok=True)
    os.makedirs(sounds, exist_ok=True)
    write_png(os.path.join(pictures, "landscape.png"), 480, 240, landscape)
    write_png(os.path.join(pictures, "badge.png"), 128, 128, badge)
    click_sound(os.path.join(sounds, "click.wav"))
