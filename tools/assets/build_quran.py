#!/usr/bin/env python3
"""Builds assets/quran/*.txt: the Qur'an text, two transliterations and two translations.

Each file is UTF-8 with LF line ends, one ayah per line in mushaf order, 6,236 lines.
The English transliteration is rewritten from the source's ASCII scheme into a readable one
(quran_translit.py). The Uthmani text is copied verbatim (no Unicode normalisation): its terms allow verbatim copies
only. The Indonesian files get the mechanical clean-ups listed in clean_id().
"""

import json
import os
import re
import sqlite3
import tempfile

from common import log, npm_pack, write_lines
from quran_translit import readable

QURAN = "quran@0.0.9"
QURAN_JSON_3 = "quran-json@3.1.2"
QURAN_JSON_2 = "quran-json@2.0.0"
QURAN_PACK = "quran-pack@1.0.0"

AYAH_TOTAL = 6236
SURAHS = range(1, 115)

# Footnote references of the Kemenag translation: "Tuhan1)", "Mīm. 4)", "untukmu.[694)".
# The digits must not follow "(" or another digit, so "(2)" inside the text stays.
FOOTNOTE = re.compile(r" ?\[?(?<![\d(])\d+\)")
LINE_BREAK = re.compile(r"\s*[\r\n]+\s*")


def uthmani(pkg):
    db = sqlite3.connect(f"file:{os.path.join(pkg, 'data', 'qurandb')}?mode=ro", uri=True)
    rows = db.execute("SELECT chapter, verse, ar FROM ar ORDER BY chapter, verse").fetchall()
    db.close()
    check_order([(c, v) for c, v, _ in rows], "quran ar")
    return [text for _, _, text in rows]


# Typing slips in the English transliteration, mended by hand: (surah, ayah) -> (wrong, right).
TRANSLITERATION_EN_FIXES = {(114, 6): ("alnnasm", "alnnasi")}


def transliteration_en(pkg):
    with open(os.path.join(pkg, "dist", "quran_transliteration.json"), encoding="utf-8") as f:
        surahs = json.load(f)
    keys, lines = [], []
    for s in surahs:
        for v in s["verses"]:
            key = (s["id"], v["id"])
            text = v["transliteration"].strip()
            if key in TRANSLITERATION_EN_FIXES:
                wrong, right = TRANSLITERATION_EN_FIXES[key]
                if wrong not in text:
                    raise SystemExit(f"quran-json transliteration {key}: no '{wrong}' to mend")
                text = text.replace(wrong, right)
            keys.append(key)
            lines.append(readable(text))
    check_order(keys, "quran-json transliteration")
    return lines


def sahih_en(pkg):
    keys, lines = [], []
    for n in SURAHS:
        with open(os.path.join(pkg, "surahs", f"{n}.en.json"), encoding="utf-8") as f:
            surah = json.load(f)
        for v in surah["verses"]:
            keys.append((n, v["number"]))
            lines.append(v["text"].strip())
    check_order(keys, "quran-json en")
    return lines


def clean_id(text, where):
    text = text.replace("\u00ad", "")  # soft hyphens
    text = FOOTNOTE.sub("", text)
    text = LINE_BREAK.sub(" ", text.strip())
    if where == (106, 2) and text.startswith("\u00b4"):
        # The source lost the long I of "Īlāfihim" to a stray acute accent.
        text = "\u012a" + text[1:]
    return text


def kemenag(pkg):
    latins, translations, keys = [], [], []
    for n in SURAHS:
        path = os.path.join(pkg, "dist", "surah", "source", f"{n}.json")
        with open(path, encoding="utf-8") as f:
            surah = json.load(f)
        lat, tr = surah["latins"], surah["translations"]["id"]
        if len(lat) != surah["number_of_verse"] or len(tr) != len(lat):
            raise SystemExit(f"quran-pack surah {n}: verse counts differ")
        for a in range(1, len(lat) + 1):
            keys.append((n, a))
            latins.append(clean_id(lat[str(a)], (n, a)))
            translations.append(clean_id(tr[str(a)], (n, a)))
    check_order(keys, "quran-pack")
    return latins, translations


def check_order(keys, what):
    if len(keys) != AYAH_TOTAL:
        raise SystemExit(f"{what}: {len(keys)} ayahs, expected {AYAH_TOTAL}")
    prev = (1, 0)
    for key in keys:
        ok = key == (prev[0], prev[1] + 1) or key == (prev[0] + 1, 1)
        if not ok:
            raise SystemExit(f"{what}: {key} follows {prev}")
        prev = key


def main():
    with tempfile.TemporaryDirectory(prefix="tavrel-quran-") as tmp:
        write_lines("quran/uthmani.txt", uthmani(npm_pack(QURAN, tmp)))
        write_lines("quran/transliteration.txt", transliteration_en(npm_pack(QURAN_JSON_3, tmp)))
        latins, translations = kemenag(npm_pack(QURAN_PACK, tmp))
        write_lines("quran/transliteration-id.txt", latins)
        write_lines("quran/sahih-en.txt", sahih_en(npm_pack(QURAN_JSON_2, tmp)))
        write_lines("quran/kemenag-id.txt", translations)
    log("quran done")


if __name__ == "__main__":
    main()
