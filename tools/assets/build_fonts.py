#!/usr/bin/env python3
"""Copies the shipped fonts into assets/fonts/ with their licences beside them.

Only the faces the screens and the PDF use are shipped: Amiri regular, bold and italic, Amiri Quran,
Scheherazade New regular and Source Serif 4 regular, medium (headings), semibold (bold headings)
and italic. All are TrueType under the SIL Open Font License 1.1.
"""

import os
import tempfile

from common import log, npm_pack, write_bytes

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
}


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
    log("fonts done")


if __name__ == "__main__":
    main()
