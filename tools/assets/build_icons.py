#!/usr/bin/env python3
"""Draws the notification icon assets/desktop/notif_win.png (128x128 RGBA): a gold crescent and
star on a deep green rounded square. Pure Python (zlib), so the output is the same byte for byte."""
import math
import os
import struct
import zlib

N = 128
RADIUS = 24
GREEN = (15, 92, 77, 255)
GOLD = (232, 193, 102, 255)


def pixel(x, y):
    cx, cy = x + 0.5, y + 0.5
    dx = max(RADIUS - cx, 0, cx - (N - RADIUS))
    dy = max(RADIUS - cy, 0, cy - (N - RADIUS))
    if dx * dx + dy * dy > RADIUS * RADIUS:
        return (0, 0, 0, 0)
    if math.hypot(cx - 58, cy - 64) < 38 and math.hypot(cx - 72, cy - 56) >= 32:
        return GOLD
    if abs(cx - 92) + abs(cy - 44) < 9:
        return GOLD
    return GREEN


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(N)) for y in range(N))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "desktop", "notif_win.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
