"""Builds assets/content/shalat_topics.json, the prayer guide's topics.

The written blocks (steps, conditions, rulings, notes and the transliterations) are in
shalat_topics_a.py and shalat_topics_b.py, made with the helpers of shalat_topics_blocks.py.
Qur'an passages are copied from assets/quran/ (the Uthmani text, the English and Indonesian
translations); du'as and adhkar are copied from the Arabic of Hisn al-Muslim in
../shared/data/hisn-el-muslim (MIT), where the written content names the chapter and item and, for
part of an item, the words to keep, which must stand in the item as written.
"""

import json
import os
import re
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(__file__))

from common import ASSETS, REPO, log, write_bytes  # noqa: E402
from shalat_topics_a import TOPICS_A  # noqa: E402
from shalat_topics_b import TOPICS_B  # noqa: E402

HISN = os.path.join(REPO, "..", "shared", "data", "hisn-el-muslim", "hisn.json")
ARABIC_DIGITS = "٠١٢٣٤٥٦٧٨٩"


def read_lines(name):
    with open(os.path.join(ASSETS, "quran", name), encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f]


SURAH_LENGTHS = [
    7, 286, 200, 176, 120, 165, 206, 75, 129, 109, 123, 111, 43, 52, 99, 128, 111, 110, 98, 135,
    112, 78, 118, 64, 77, 227, 93, 88, 69, 60, 34, 30, 73, 54, 45, 83, 182, 88, 75, 85, 54, 53, 89,
    59, 37, 35, 38, 29, 18, 45, 60, 49, 62, 55, 78, 96, 29, 22, 24, 13, 14, 11, 11, 18, 12, 12, 30,
    52, 52, 44, 28, 28, 20, 56, 40, 31, 50, 40, 46, 42, 29, 19, 36, 25, 22, 17, 19, 26, 30, 20, 15,
    21, 11, 8, 8, 19, 5, 8, 8, 11, 11, 8, 3, 9, 5, 4, 7, 3, 6, 3, 5, 4, 5, 6,
]


def ayah_line(surah, ayah):
    if not 1 <= surah <= 114 or not 1 <= ayah <= SURAH_LENGTHS[surah - 1]:
        raise SystemExit(f"no ayah {surah}:{ayah}")
    return sum(SURAH_LENGTHS[: surah - 1]) + ayah - 1


def ayah_range(ref):
    m = re.fullmatch(r"(\d+):(\d+)(?:-(\d+))?", ref)
    if not m:
        raise SystemExit(f"bad Qur'an reference {ref}")
    surah, first = int(m.group(1)), int(m.group(2))
    last = int(m.group(3) or first)
    return surah, list(range(first, last + 1))


def quran_arabic(ref, uthmani):
    """The passage's Uthmani text, each ayah followed by its number in ornate parentheses."""
    surah, ayahs = ayah_range(ref)
    parts = []
    for a in ayahs:
        number = "".join(ARABIC_DIGITS[int(d)] for d in str(a))
        parts.append(uthmani[ayah_line(surah, a)] + " \ufd3f" + number + "\ufd3e")
    return " ".join(parts)


def normalise(text):
    """The footnote stars of the source dropped, one space between words, and canonical mark order
    (shadda and vowel marks come in either order)."""
    return unicodedata.normalize("NFC", re.sub(r"\s+", " ", text.replace("*", "")).strip())


def resolve_block(block, sources):
    kind = block["type"]
    if kind == "quran":
        ref = block["ref"]
        surah, ayahs = ayah_range(ref)
        lines = [ayah_line(surah, a) for a in ayahs]
        translation = {
            "en": " ".join(sources["en"][i] for i in lines),
            "id": " ".join(sources["id"][i] for i in lines),
        }
        if block.get("note_ar"):
            translation["ar"] = block["note_ar"]
        out = {
            "type": "arabic",
            "quran": ref,
            "arabic": quran_arabic(ref, sources["uthmani"]),
            "transliteration": block["transliteration"],
            "translation": translation,
        }
        if block.get("count"):
            out["countLabel"] = block["count"]
        return out
    if kind == "hisn":
        chapters = sources["hisn"]
        chapter, item = block["chapter"], block["item"]
        whole = normalise(chapters[chapter]["Adhkar"][item]["Text"])
        arabic = normalise(block.get("words") or whole)
        if arabic not in whole:
            raise SystemExit(f"hisn {chapter}/{item}: the words are not in the item: {arabic}")
        out = {"type": "arabic", "hisn": f"{chapter}/{item}", "arabic": arabic,
               "transliteration": block["transliteration"]}
        if block.get("translation"):
            out["translation"] = block["translation"]
        if block.get("count"):
            out["countLabel"] = block["count"]
        return out
    return block


def main():
    with open(HISN, encoding="utf-8") as f:
        hisn = list(json.load(f).values())
    sources = {
        "uthmani": read_lines("uthmani.txt"),
        "en": read_lines("sahih-en.txt"),
        "id": read_lines("kemenag-id.txt"),
        "hisn": hisn,
    }
    topics = []
    for topic in TOPICS_A + TOPICS_B:
        t = dict(topic)
        t["blocks"] = [resolve_block(b, sources) for b in topic["blocks"]]
        topics.append(t)
    ids = [t["id"] for t in topics]
    if len(ids) != len(set(ids)):
        raise SystemExit("a topic id is used twice")
    text = json.dumps({"topics": topics}, ensure_ascii=False, indent=1) + "\n"
    write_bytes("content/shalat_topics.json", text.encode("utf-8"))
    log(f"{len(topics)} topics")


if __name__ == "__main__":
    main()
