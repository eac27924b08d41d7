#!/usr/bin/env python3
"""Turns the translators' text table (app/l10n/texts.tsv) into C++.

The table has one row per key: key, English, Indonesian, Arabic, separated by tabs. Inside a text
"\\n" stands for a line break, "\\t" for a tab and "\\\\" for a backslash. The marker
"@CONTACT_EMAIL@" stands for the build's contact address (TAVREL_CONTACT_EMAIL).

Output (into the given folder):
  text_table.cpp        the constant table and its open-addressing hash index
  text_keys.h           enum class TextKey, one value per key, in table order
  text_accessors.inc    one accessor per plain key, included inside AppLocalizations

Usage: gen_text_table.py <texts.tsv> <output dir>
"""
import os
import re
import sys

LANGS = ("en", "id", "ar")
KEY_RE = re.compile(r"^[a-z][A-Za-z0-9]*$")
PLACEHOLDER_RE = re.compile(r"\{[A-Za-z]+\}")

# Keys read only through t(), and keys a formatting method chooses or fills: no accessor.
T_ONLY = {
    "a11yPrayerStatus", "asrHanafi", "asrStandard", "dailyOffsetMinutes", "hijriEventLaylatulQadr",
    "hijriEventLaylatulQadrDesc", "loopGapNone", "obRecommended", "sleepTimerMinutes", "translatedBadge",
}
CHOSEN_BY_METHOD = {
    "ayahCountOne", "ayahCountTwo", "ayahCountFew", "ayahCountMany", "trayDurH", "trayDurHM", "trayDurM",
    "inHoursOnlyShort", "inMinutesOnlyShort", "goalProgressSurahDone", "goalProgressSurahPending",
    "compassPoints",
}
# Keys with placeholders that callers fill themselves; they keep a plain accessor.
CALLER_FILLED = {"inHM", "didYouPray", "khatamLifetimeRowNoStart"}
CPP_KEYWORDS = {"delete", "default", "new", "and", "or", "not", "for", "if", "do", "this", "true", "false"}


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            out.append({"n": "\n", "t": "\t", "\\": "\\"}.get(nxt, "\\" + nxt))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def cpp_literal(text):
    """A u"" literal; non-ASCII characters as universal character names."""
    if text == "@CONTACT_EMAIL@":
        return 'u"" TAVREL_CONTACT_EMAIL'
    parts = []
    for ch in text:
        cp = ord(ch)
        if ch == '"':
            parts.append('\\"')
        elif ch == "\\":
            parts.append("\\\\")
        elif ch == "\n":
            parts.append("\\n")
        elif ch == "\t":
            parts.append("\\t")
        elif ch == "?":
            parts.append("\\?")  # no trigraphs
        elif 0x20 <= cp < 0x7F:
            parts.append(ch)
        elif cp <= 0xFFFF:
            parts.append("\\u%04X" % cp)
        else:
            parts.append("\\U%08X" % cp)
    return 'u"' + "".join(parts) + '"'


def fnv1a(key):
    h = 0x811C9DC5
    for ch in key:
        h ^= ord(ch)
        h = (h * 0x01000193) & 0xFFFFFFFF
    return h


def read_table(path):
    rows = []
    seen = set()
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if not lines or lines[0].split("\t") != ["key", *LANGS]:
        sys.exit(f"{path}: the first line must be: key<TAB>en<TAB>id<TAB>ar")
    for number, line in enumerate(lines[1:], start=2):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if len(cells) != 4:
            sys.exit(f"{path}:{number}: expected 4 cells, found {len(cells)}")
        key = cells[0]
        if not KEY_RE.match(key):
            sys.exit(f"{path}:{number}: bad key {key!r}")
        if key in seen:
            sys.exit(f"{path}:{number}: duplicate key {key!r}")
        seen.add(key)
        rows.append((key, [unescape(c) for c in cells[1:]]))
    return rows


def accessor_name(key):
    return key + "_" if key in CPP_KEYWORDS else key


def wants_accessor(key, texts):
    if key in T_ONLY or key in CHOSEN_BY_METHOD:
        return False
    if PLACEHOLDER_RE.search(texts[0]) and key not in CALLER_FILLED:
        return False
    return True


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rows = read_table(sys.argv[1])
    out_dir = sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)

    size = 1
    while size < len(rows) * 2:
        size *= 2
    slots = [-1] * size
    for index, (key, _) in enumerate(rows):
        s = fnv1a(key) & (size - 1)
        while slots[s] != -1:
            s = (s + 1) & (size - 1)
        slots[s] = index

    cpp = []
    cpp.append("// Generated from app/l10n/texts.tsv by tools/l10n/gen_text_table.py. Do not edit.")
    cpp.append('#include "l10n/text_table.h"\n')
    cpp.append("namespace {")
    cpp.append("#define TAVREL_TEXT(s) {s, static_cast<qsizetype>(sizeof(s) / sizeof(char16_t)) - 1}")
    cpp.append("constexpr TextEntry kEntries[] = {")
    for key, texts in rows:
        cells = []
        for t in texts:
            cells.append("TAVREL_TEXT(%s)" % cpp_literal(t) if t else "{nullptr, 0}")
        cpp.append('    {"%s", %d, {%s}},' % (key, len(key), ", ".join(cells)))
    cpp.append("};")
    cpp.append("#undef TAVREL_TEXT")
    cpp.append("constexpr qint16 kSlots[] = {")
    for i in range(0, size, 24):
        cpp.append("    " + ", ".join(str(v) for v in slots[i:i + 24]) + ",")
    cpp.append("};")
    cpp.append("}  // namespace\n")
    cpp.append("const TextEntry* textEntries() { return kEntries; }")
    cpp.append("qsizetype textEntryCount() { return qsizetype(std::size(kEntries)); }")
    cpp.append("const qint16* textSlots() { return kSlots; }")
    cpp.append("quint32 textSlotMask() { return %du; }" % (size - 1))

    keys_h = ["// Generated from app/l10n/texts.tsv by tools/l10n/gen_text_table.py. Do not edit.",
              "#pragma once\n", "#include <QtGlobal>\n",
              "// One value per key of the text table, in table order (the value is the row's index).",
              "enum class TextKey : qint16 {"]
    for key, _ in rows:
        keys_h.append("  %s," % accessor_name(key))
    keys_h.append("};")
    keys_h.append("inline constexpr int kTextKeyCount = %d;" % len(rows))

    acc = ["// Generated from app/l10n/texts.tsv by tools/l10n/gen_text_table.py. Do not edit.",
           "// Included inside class AppLocalizations: one accessor per plain key."]
    for key, texts in rows:
        if wants_accessor(key, texts):
            name = accessor_name(key)
            acc.append("QString %s() const { return text(TextKey::%s); }" % (name, name))

    write_if_changed(os.path.join(out_dir, "text_table.cpp"), "\n".join(cpp) + "\n")
    write_if_changed(os.path.join(out_dir, "text_keys.h"), "\n".join(keys_h) + "\n")
    write_if_changed(os.path.join(out_dir, "text_accessors.inc"), "\n".join(acc) + "\n")


def write_if_changed(path, content):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


if __name__ == "__main__":
    main()
