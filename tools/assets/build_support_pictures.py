#!/usr/bin/env python3
"""Draws the pictures of the what's-new screen as JPEG files:

  assets/whats_new/<version>-<language>.jpg for 1.8.2 and 1.8.3 in en and id
      original 16:9 thumbnails of the release videos: a green ground, a gold arch and the version.

    python3 build_support_pictures.py            # every picture, into ../../assets
    python3 build_support_pictures.py --out DIR  # somewhere else

Pure Python (jpeg_encode.py beside it); the output is the same byte for byte."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jpeg_encode import encode_jpeg  # noqa: E402

GREEN = (14, 58, 50)
GREEN_DEEP = (8, 34, 30)
GOLD = (214, 177, 122)
CREAM = (243, 235, 220)

# A 5 x 7 pixel font for the few letters the pictures use.
FONT = {
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    " ": ["00000"] * 7,
}


class Canvas:
    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.px = bytearray(bytes(colour) * (width * height))

    def rect(self, x0, y0, x1, y1, colour):
        c = bytes(colour)
        for y in range(max(0, y0), min(self.height, y1)):
            start = (y * self.width + max(0, x0)) * 3
            end = (y * self.width + min(self.width, x1)) * 3
            self.px[start:end] = c * ((end - start) // 3)

    def text(self, text, cx, y, scale, colour):
        width = len(text) * 6 * scale - scale
        x = cx - width // 2
        for ch in text:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, colour)
            x += 6 * scale

    def jpeg(self):
        return encode_jpeg(self.width, self.height, bytes(self.px), quality=92)


def thumbnail(version, language):
    w, h = 640, 360
    c = Canvas(w, h, GREEN)
    for y in range(h):  # a soft vertical fade to the deeper green
        t = y / (h - 1)
        colour = tuple(int(GREEN[i] + (GREEN_DEEP[i] - GREEN[i]) * t) for i in range(3))
        c.rect(0, y, w, y + 1, colour)
    # A gold arch outline on the left.
    ax0, ax1, top, foot, stroke = 70, 230, 70, 300, 10
    cx, r = (ax0 + ax1) // 2, (ax1 - ax0) // 2
    for y in range(top, foot):
        for x in range(ax0 - stroke, ax1 + stroke):
            spring = top + r
            if y >= spring:
                inside = ax0 <= x < ax0 + stroke or ax1 - stroke < x <= ax1
            else:
                d = ((x - cx) ** 2 + (y - spring) ** 2) ** 0.5
                inside = r - stroke <= d <= r
            if inside:
                c.rect(x, y, x + 1, y + 1, GOLD)
    c.rect(ax0 - 30, foot, ax1 + 30, foot + stroke, GOLD)
    c.text("V" + version, 440, 130, 9, CREAM)
    c.text(language.upper(), 440, 220, 6, GOLD)
    return c


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    out = parser.parse_args().out
    pictures = {}
    for version in ("1.8.2", "1.8.3"):
        for language in ("en", "id"):
            pictures[os.path.join("whats_new", f"{version}-{language}.jpg")] = thumbnail(version, language)
    for name, canvas in pictures.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(canvas.jpeg())
        print(path)


if __name__ == "__main__":
    main()
