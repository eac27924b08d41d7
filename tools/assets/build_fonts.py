#!/usr/bin/env python3
"""Copies the shipped fonts into assets/fonts/ with their licences beside them.

Only the faces the screens and the PDF use are shipped: Amiri regular, bold and italic, Amiri Quran,
Scheherazade New regular, Source Serif 4 regular, medium (headings), semibold (bold headings)
and italic, and IBM Plex Sans Arabic regular to bold (Arabic labels and interface text). All are
TrueType under the SIL Open Font License 1.1.

The icons are Google's Material Icons in two styles (filled and outlined, Apache-2.0), from the npm
package material-icons: its WOFF files are unpacked to TrueType here, and its code point table is
written beside them as "<name> <hex>" lines for the icon lookup.
"""

import os
import re
import struct
import tempfile
import zlib

from common import log, npm_pack, write_bytes, write_lines

# package -> (licence file name, [(file in package, shipped name)])
FONTS = {
    "@expo-google-fonts/amiri@0.4.1": (
        "Amiri-OFL.txt",
        [
            ("400Regular/Amiri_400Regular.ttf", "Amiri-Regular.ttf"),
            ("700Bold/Amiri_700Bold.ttf", "Amiri-Bold.ttf"),
            ("400Regular_Italic/Amiri_400Regular_Italic.ttf", "Amiri-Italic.ttf"),
        ],
    ),
    "@expo-google-fonts/amiri-quran@0.4.1": (
        "AmiriQuran-OFL.txt",
        [("400Regular/AmiriQuran_400Regular.ttf", "AmiriQuran-Regular.ttf")],
    ),
    "@expo-google-fonts/scheherazade-new@0.4.3": (
        "ScheherazadeNew-OFL.txt",
        [("400Regular/ScheherazadeNew_400Regular.ttf", "ScheherazadeNew-Regular.ttf")],
    ),
    "@expo-google-fonts/source-serif-4@0.4.1": (
        "SourceSerif4-OFL.txt",
        [
            ("400Regular/SourceSerif4_400Regular.ttf", "SourceSerif4-Regular.ttf"),
            ("500Medium/SourceSerif4_500Medium.ttf", "SourceSerif4-Medium.ttf"),
            ("600SemiBold/SourceSerif4_600SemiBold.ttf", "SourceSerif4-SemiBold.ttf"),
            ("400Regular_Italic/SourceSerif4_400Regular_Italic.ttf", "SourceSerif4-Italic.ttf"),
        ],
    ),
    "@expo-google-fonts/ibm-plex-sans-arabic@0.4.2": (
        "IBMPlexSansArabic-OFL.txt",
        [
            ("400Regular/IBMPlexSansArabic_400Regular.ttf", "IBMPlexSansArabic-Regular.ttf"),
            ("500Medium/IBMPlexSansArabic_500Medium.ttf", "IBMPlexSansArabic-Medium.ttf"),
            ("600SemiBold/IBMPlexSansArabic_600SemiBold.ttf", "IBMPlexSansArabic-SemiBold.ttf"),
            ("700Bold/IBMPlexSansArabic_700Bold.ttf", "IBMPlexSansArabic-Bold.ttf"),
        ],
    ),
}


ICONS = "material-icons@1.13.14"
# (file in package, shipped name)
ICON_FACES = [
    ("iconfont/material-icons.woff", "MaterialIcons-Regular.ttf"),
    ("iconfont/material-icons-outlined.woff", "MaterialIconsOutlined-Regular.ttf"),
]


def woff_to_sfnt(data):
    """Unpacks a WOFF 1.0 font into the TrueType/OpenType file it wraps (tables unchanged)."""
    (signature, flavor, _length, count, _reserved, _total, *_rest) = struct.unpack(">4sIIHHIHHIIIII", data[:44])
    if signature != b"wOFF":
        raise SystemExit("not a WOFF 1.0 font")
    tables = []
    for i in range(count):
        tag, offset, comp, orig, checksum = struct.unpack(">4sIIII", data[44 + 20 * i : 64 + 20 * i])
        body = data[offset : offset + comp]
        if comp < orig:
            body = zlib.decompress(body)
        if len(body) != orig:
            raise SystemExit(f"WOFF table {tag!r}: size {len(body)} is not {orig}")
        tables.append((tag, checksum, body))
    tables.sort(key=lambda t: t[0])
    power = 1
    while power * 2 <= count:
        power *= 2
    search = power * 16
    out = bytearray(struct.pack(">IHHHH", flavor, count, search, power.bit_length() - 1, count * 16 - search))
    offset = 12 + 16 * count
    directory, bodies = bytearray(), bytearray()
    for tag, checksum, body in tables:
        directory += struct.pack(">4sIII", tag, checksum, offset + len(bodies), len(body))
        bodies += body + b"\0" * (-len(body) % 4)
    return bytes(out + directory + bodies)


def icon_codepoints(scss):
    """The "name": hex pairs of the package's code point map, sorted by name."""
    pairs = re.findall(r'^\s*"([a-z0-9_]+)":\s*([0-9a-f]+),?\s*$', scss, re.M)
    if len(pairs) < 1000:
        raise SystemExit(f"code point table has only {len(pairs)} entries")
    return [f"{name} {code}" for name, code in sorted(pairs)]


def build_icons(tmp):
    pkg = npm_pack(ICONS, tmp)
    text = read(os.path.join(pkg, "LICENSE"))
    if b"Apache License" not in text:
        raise SystemExit(f"{ICONS}: LICENSE is not the Apache License")
    write_bytes("fonts/MaterialIcons-LICENSE.txt", text.replace(b"\r\n", b"\n"))
    for source, name in ICON_FACES:
        write_bytes(f"fonts/{name}", woff_to_sfnt(read(os.path.join(pkg, source))))
    scss = read(os.path.join(pkg, "css/_codepoints.scss")).decode("utf-8")
    write_lines("fonts/MaterialIcons-codepoints.txt", icon_codepoints(scss))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    with tempfile.TemporaryDirectory(prefix="tavrel-fonts-") as tmp:
        for package, (licence, faces) in FONTS.items():
            pkg = npm_pack(package, tmp)
            text = read(os.path.join(pkg, "LICENSE_FONT"))
            if b"SIL Open Font License" not in text:
                raise SystemExit(f"{package}: LICENSE_FONT is not the OFL")
            write_bytes(f"fonts/{licence}", text.replace(b"\r\n", b"\n"))
            for source, name in faces:
                write_bytes(f"fonts/{name}", read(os.path.join(pkg, source)))
        build_icons(tmp)
    log("fonts done")


if __name__ == "__main__":
    main()
