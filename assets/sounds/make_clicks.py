#!/usr/bin/env python3
"""Writes the interface's click sounds: short decaying sines with a soft
noise transient, 44.1 kHz mono 16-bit. Run from this folder to remake them."""
import math
import random
import struct
import wave

RATE = 44100

CLICKS = [
    # name, pitch (Hz), length (s), decay (1/s), transient share
    ("click_1.wav", 1650.0, 0.070, 70.0, 0.30),
    ("click_2.wav", 2100.0, 0.060, 85.0, 0.25),
    ("click_3.wav", 1300.0, 0.080, 60.0, 0.35),
]


def write_click(name, pitch, length, decay, transient):
    rng = random.Random(name)
    frames = bytearray()
    count = int(RATE * length)
    for i in range(count):
        t = i / RATE
        envelope = math.exp(-decay * t)
        attack = min(1.0, t / 0.002)  # 2 ms fade-in avoids a pop
        tone = math.sin(2 * math.pi * pitch * t) + 0.35 * math.sin(2 * math.pi * pitch * 2.01 * t)
        noise = rng.uniform(-1.0, 1.0) * math.exp(-600.0 * t)
        sample = attack * envelope * ((1 - transient) * tone / 1.35 + transient * noise)
        tail = min(1.0, (count - i) / (RATE * 0.004))  # 4 ms fade-out to silence
        frames += struct.pack("<h", int(max(-1.0, min(1.0, 0.6 * sample * tail)) * 32767))
    with wave.open(name, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


if __name__ == "__main__":
    for click in CLICKS:
        write_click(*click)
