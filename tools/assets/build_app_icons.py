#!/usr/bin/env python3
"""Makes the program's icons from the brand mark of build_logo.py (the gold arch, crescent and base
line on the deep green rounded square), so the window, the tray, the notifications and the
application menu all show the same mark:

  assets/icons/hicolor/<n>x<n>/apps/app.tavrel.Tavrel.png   n = 16, 22, 24, 32, 48, 64, 128, 256, 512
  assets/icons/hicolor/scalable/apps/app.tavrel.Tavrel.svg  the same shapes as vector paths
  assets/icons/tavrel.ico                                   16, 24, 32, 48, 64 and 256 (PNG entries),
                                                            the Windows program's icon resource
  assets/desktop/tray.png, tray.svg, tray_win.ico, notif_win.png   the tray and notification icons

The icon name is the program's desktop file name. Pure Python; the output is the same byte for byte.
"""
import struct
import zlib

import build_logo as logo
from common import write_bytes as write

NAME = "app.tavrel.Tavrel"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
ICO_SIZES = (16, 24, 32, 48, 64, 256)


def png(n):
    raw = b"".join(b"\x00" + b"".join(logo.pixel(x, y, n) for x in range(n)) for y in range(n))
    return (b"\x89PNG\r\n\x1a\n" + logo.chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
            logo.chunk(b"IDAT", zlib.compress(raw, 9)) + logo.chunk(b"IEND", b""))


def ico(images):
    """An ICO file whose entries are PNG images (Windows Vista and later read them)."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for n, image in images:
        entries += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return header + entries + data


def svg():
    u = 512
    f = lambda v: f"{v * u:.2f}".rstrip("0").rstrip(".")
    left, right = logo.ARCH_X
    s = logo.STROKE
    r_out = (right - left) / 2
    r_in = r_out - s

    def arch(inset, r):
        l, rr = left + inset, right - inset
        return (f"M{f(l)} {f(logo.ARCH_FOOT)}V{f(logo.ARCH_SPRING)}"
                f"A{f(r)} {f(r)} 0 0 1 {f(rr)} {f(logo.ARCH_SPRING)}V{f(logo.ARCH_FOOT)}Z")

    green = "#%02x%02x%02x" % logo.GREEN
    gold = "#%02x%02x%02x" % logo.GOLD
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {u} {u}" width="{u}" height="{u}">
  <defs>
    <mask id="bite"><rect width="{u}" height="{u}" fill="#fff"/><circle cx="{f(0.545)}" cy="{f(0.49)}" r="{f(0.09)}" fill="#000"/></mask>
  </defs>
  <rect width="{u}" height="{u}" rx="{f(logo.CORNER)}" fill="{green}"/>
  <path fill="{gold}" fill-rule="evenodd" d="{arch(0, r_out)} {arch(s, r_in)}"/>
  <circle cx="{f(0.5)}" cy="{f(0.52)}" r="{f(0.105)}" fill="{gold}" mask="url(#bite)"/>
  <rect x="{f(0.22)}" y="{f(0.795)}" width="{f(0.56)}" height="{f(0.035)}" fill="{gold}"/>
</svg>
"""


def main():
    pngs = {n: png(n) for n in sorted(set(SIZES) | set(ICO_SIZES))}
    for n in SIZES:
        write(f"icons/hicolor/{n}x{n}/apps/{NAME}.png", pngs[n])
    vector = svg().encode()
    write(f"icons/hicolor/scalable/apps/{NAME}.svg", vector)
    windows_icon = ico([(n, pngs[n]) for n in ICO_SIZES])
    write("icons/tavrel.ico", windows_icon)
    write("desktop/tray.png", pngs[64])
    write("desktop/tray.svg", vector)
    write("desktop/tray_win.ico", windows_icon)
    write("desktop/notif_win.png", pngs[128])


if __name__ == "__main__":
    main()
