"""Builds assets/dua/hisn_al_muslim.json, the du'a library's collection.

Inputs:
- ../shared/data/hisn-el-muslim/hisn.json (or $TAVREL_HISN_JSON): the Arabic text, repeat count and
  reference of each item, by chapter (MIT licence, see assets/NOTICE);
- tools/assets/dua/chapters.json: which chapters make each category, their titles, and the chapters
  left out;
- tools/assets/dua/texts/<category>.txt: per item the project's English and Indonesian texts, the
  source in Latin letters, and where needed a transliteration that overrides the rules;
- assets/quran/uthmani.txt, sahih-en.txt, kemenag-id.txt: the verses of the Qur'anic category.

Everything is checked: a chapter neither used nor left out, an item without its text row, a row
without its item, or an empty text stops the build.
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ASSETS, REPO, log  # noqa: E402
import dua_translit  # noqa: E402

HERE = os.path.join(REPO, "tools", "assets", "dua")
SOURCE = os.environ.get("TAVREL_HISN_JSON",
                        os.path.join(REPO, "..", "shared", "data", "hisn-el-muslim", "hisn.json"))
ROW_KEYS = {"en", "id", "source", "trans", "same"}


def fail(msg):
    raise SystemExit(f"build_dua: {msg}")


def read_rows(category):
    """The text rows of a category: {number from 1: {key: text}}."""
    path = os.path.join(HERE, "texts", f"{category}.txt")
    if not os.path.exists(path):
        return {}
    rows, current = {}, None
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            head = re.fullmatch(r"\[(\d+)\]", line.strip())
            if head:
                number = int(head.group(1))
                if number in rows:
                    fail(f"{path}:{lineno}: row {number} twice")
                current = rows[number] = {}
                continue
            key, sep, value = line.partition(":")
            if current is None or not sep or key.strip() not in ROW_KEYS:
                fail(f"{path}:{lineno}: expected '[n]' or one of {sorted(ROW_KEYS)}")
            key = key.strip()
            if key in current:
                fail(f"{path}:{lineno}: '{key}' twice in a row")
            # a value may go on over the lines that follow it, each indented
            current[key] = value.strip().replace("\\n", "\n")
    return rows


def verse_lines(name):
    with open(os.path.join(ASSETS, "quran", name), encoding="utf-8") as f:
        return f.read().split("\n")


def ayah_index():
    """(surah, ayah) → line number in the Qur'an files, from the surah lengths of the text."""
    # the surah lengths come from the program's own table of surahs
    with open(os.path.join(REPO, "app", "domain", "quran", "quran_tables.h"), encoding="utf-8") as f:
        rows = re.findall(r'\{(\d+), u"[^"]*", u"[^"]*", u"[^"]*", (\d+),', f.read())
    counts = [int(c) for _, c in rows]
    if len(counts) != 114 or sum(counts) != 6236:
        fail("could not read the surah lengths")
    index, line = {}, 0
    for s, count in enumerate(counts, 1):
        for a in range(1, count + 1):
            index[(s, a)] = line
            line += 1
    return index


def quranic_items(verses):
    arabic, english, indonesian = (verse_lines(n) for n in ("uthmani.txt", "sahih-en.txt",
                                                            "kemenag-id.txt"))
    index = ayah_index()
    items = []
    for ref in verses:
        m = re.fullmatch(r"(\d+):(\d+)(?:-(\d+))?", ref)
        if not m:
            fail(f"bad verse reference {ref}")
        s, a, b = int(m.group(1)), int(m.group(2)), int(m.group(3) or m.group(2))
        lines = [index.get((s, k)) for k in range(a, b + 1)]
        if None in lines or b < a:
            fail(f"no such verses: {ref}")
        items.append({
            "id": lines[0] + 1,
            "ar": "\n".join(arabic[k] for k in lines),
            "en": " ".join(english[k] for k in lines),
            "id_": " ".join(indonesian[k] for k in lines),
            "repeat": 1,
            "source": f"Qur'an {s}:{a}" + (f"-{b}" if b != a else ""),
        })
    return items


def chapter_items(chapters, entries):
    """The source items a category takes, with their running number in the source."""
    numbers = list(chapters)
    first_number = {}
    running = 0
    for k, title in enumerate(numbers, 1):
        first_number[k] = running
        running += len(chapters[title]["Adhkar"])
    picked = []
    for entry in entries:
        n = entry["chapter"]
        if not 1 <= n <= len(numbers):
            fail(f"no chapter {n}")
        adhkar = chapters[numbers[n - 1]]["Adhkar"]
        wanted = entry.get("items", list(range(1, len(adhkar) + 1)))
        for k in wanted:
            if not 1 <= k <= len(adhkar):
                fail(f"chapter {n} has no item {k}")
            source = adhkar[k - 1]
            ar = source["Text"]
            cut = entry.get("cut", {}).get(str(k))
            if cut:
                if cut not in ar:
                    fail(f"chapter {n} item {k}: '{cut}' not found")
                ar = ar[:ar.index(cut)]
            drop = entry.get("drop", {}).get(str(k))
            if drop:
                ar = ar.replace(drop, "")
            ar = re.sub(r"[ \t]+", " ", ar).strip().strip("()").strip(" ،.")
            picked.append({"id": first_number[n] + k, "ar": ar, "repeat": int(source["Count"])})
    return picked


def main():
    with open(SOURCE, encoding="utf-8") as f:
        chapters = json.load(f)
    with open(os.path.join(HERE, "chapters.json"), encoding="utf-8") as f:
        table = json.load(f)

    used = [e["chapter"] for c in table["categories"] for e in c.get("chapters", [])]
    listed = used + table["left_out"]
    if sorted(listed) != list(range(1, len(chapters) + 1)):
        missing = set(range(1, len(chapters) + 1)) - set(listed)
        doubled = {n for n in listed if listed.count(n) > 1}
        stray = set(listed) - set(range(1, len(chapters) + 1))
        fail(f"chapters missing {sorted(missing)}, twice {sorted(doubled)}, unknown {sorted(stray)}")

    vocabulary = dua_translit.vocabulary_of(
        a["Text"] for chapter in chapters.values() for a in chapter["Adhkar"])
    out = {"categories": []}
    texts_seen = {}
    for category in table["categories"]:
        cid = category["id"]
        rows = read_rows(cid)
        if "verses" in category:
            items = quranic_items(category["verses"])
            for number, item in enumerate(items, 1):
                row = rows.pop(number, {})
                item["trans"] = row.get("trans") or dua_translit.transliterate(item["ar"], vocabulary)
        else:
            items = []
            for number, item in enumerate(chapter_items(chapters, category["chapters"]), 1):
                row = rows.pop(number, None)
                if row is None:
                    fail(f"{cid}: no text row [{number}] for: {item['ar'][:60]}")
                if "same" in row:
                    other = texts_seen.get(row["same"])
                    if other is None:
                        fail(f"{cid} [{number}]: 'same: {row['same']}' names no earlier row")
                    row = {**other, **{k: v for k, v in row.items() if k != "same"}}
                texts_seen[f"{cid} {number}"] = row
                for key in ("en", "id", "source"):
                    if not row.get(key):
                        fail(f"{cid} [{number}]: '{key}' is missing")
                items.append({
                    "id": item["id"],
                    "ar": item["ar"],
                    "trans": row.get("trans") or dua_translit.transliterate(item["ar"], vocabulary),
                    "en": row["en"],
                    "id_": row["id"],
                    "repeat": item["repeat"],
                    "source": row["source"],
                })
        if rows:
            fail(f"{cid}: rows without an item: {sorted(rows)}")
        for item in items:
            for key in ("ar", "en", "id_", "trans", "source"):
                if not item[key].strip():
                    fail(f"{cid} item {item['id']}: empty '{key}'")
            if re.search("[\u0600-\u06ff]", item["trans"] + item["source"]):
                fail(f"{cid} item {item['id']}: Arabic letters in the transliteration or source")
        out["categories"].append({"id": cid, "title": category["title"], "items": items})

    dest = os.path.join(ASSETS, "dua", "hisn_al_muslim.json")
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    with open(dest, "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=1)
        f.write("\n")
    log(f"wrote {dest}: {sum(len(c['items']) for c in out['categories'])} items")


if __name__ == "__main__":
    main()
