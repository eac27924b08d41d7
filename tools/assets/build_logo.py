#!/usr/bin/env python3
"""Draws the square brand mark assets/branding/logo_sq.png: a gold arch holding a crescent over a
gold base line, on a deep green rounded square. Everything is defined in unit coordinates, so the
mark can be drawn again at any size:

    python3 build_logo.py            # 512 x 512, the shipped file
    python3 build_logo.py --size 1024 --out /tmp/logo.png

Pure Python (zlib), 4 x 4 samples per pixel; the output is the same byte for byte."""
import argparse
import math
import os
import struct
import zlib

GREEN = (14, 58, 50)
GOLD = (214, 177, 122)
CORNER = 0.22          # corner radius of the square
ARCH_X = (0.30, 0.70)  # the arch's sides
ARCH_SPRING = 0.45     # where the round top meets the sides
ARCH_FOOT = 0.76
STROKE = 0.045
SAMPLES = 4


def in_rounded_square(x, y):
    dx = max(CORNER - x, 0.0, x - (1 - CORNER))
    dy = max(CORNER - y, 0.0, y - (1 - CORNER))
    return dx * dx + dy * dy <= CORNER * CORNER


def in_arch(x, y, inset):
    left, right = ARCH_X[0] + inset, ARCH_X[1] - inset
    if x < left or x > right or y > ARCH_FOOT:
        return False
    if y >= ARCH_SPRING:
        return True
    r = (ARCH_X[1] - ARCH_X[0]) / 2 - inset
    return math.hypot(x - 0.5, y - ARCH_SPRING) <= r


def in_crescent(x, y):
    return math.hypot(x - 0.5, y - 0.52) <= 0.105 and math.hypot(x - 0.545, y - 0.49) > 0.09


def in_base(x, y):
    return 0.22 <= x <= 0.78 and 0.795 <= y <= 0.83


def sample(x, y):
    """0 outside, 1 green, 2 gold."""
    if not in_rounded_square(x, y):
        return 0
    gold = (in_arch(x, y, 0.0) and not in_arch(x, y, STROKE)) or in_crescent(x, y) or in_base(x, y)
    return 2 if gold else 1


def pixel(px, py, n):
    green = gold = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            s = sample((px + (sx + 0.5) / SAMPLES) / n, (py + (sy + 0.5) / SAMPLES) / n)
            green += s == 1
            gold += s == 2
    covered = green + gold
    if covered == 0:
        return bytes((0, 0, 0, 0))
    rgb = tuple(round((g * green + o * gold) / covered) for g, o in zip(GREEN, GOLD))
    return bytes(rgb + (round(255 * covered / (SAMPLES * SAMPLES)),))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", type=int, default=512)
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "branding", "logo_sq.png"))
    args = parser.parse_args()
    n = args.size
    raw = b"".join(b"\x00" + b"".join(pixel(x, y, n) for x in range(n)) for y in range(n))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
