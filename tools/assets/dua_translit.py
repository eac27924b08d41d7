"""Rule-based Latin transliteration of fully vowelled Arabic supplications.

The scheme is the one the du'a library shows: long vowels ā ī ū, emphatics ḥ ṣ ḍ ṭ ẓ, ʿ for ʿayn and
ʾ for a hamza inside a word, dh th kh sh gh for the two-letter sounds, the article joined with a
hyphen and assimilated before the sun letters (ash-shayṭān), a joining hamza (hamzat al-waṣl)
elided after a vowel (wa aṣbaḥal-mulku), and the pause form before a comma, a full stop and at the
end (lillāh, nabiyyā). Words the rules read wrongly because of their spelling (hādhā, Allāh) are in
WORDS; a whole item that needs more is overridden in the item texts.
"""

import re

FATHA, DAMMA, KASRA = "\u064e", "\u064f", "\u0650"
FATHATAN, DAMMATAN, KASRATAN = "\u064b", "\u064c", "\u064d"
SHADDA, SUKUN = "\u0651", "\u0652"
DAGGER_ALIF = "\u0670"
MADDAH = "\u0653"
SMALL_WAW, SMALL_YA = "\u06e5", "\u06e6"
SILENT = "\u06df"  # small high rounded zero: the letter is not read
TATWEEL = "\u0640"
WASLA = "\u0671"

CONSONANTS = {
    "ب": "b", "ت": "t", "ث": "th", "ج": "j", "ح": "ḥ", "خ": "kh", "د": "d", "ذ": "dh",
    "ر": "r", "ز": "z", "س": "s", "ش": "sh", "ص": "ṣ", "ض": "ḍ", "ط": "ṭ", "ظ": "ẓ",
    "ع": "ʿ", "غ": "gh", "ف": "f", "ق": "q", "ك": "k", "ل": "l", "م": "m", "ن": "n",
    "ه": "h", "و": "w", "ي": "y", "ء": "ʾ", "أ": "ʾ", "إ": "ʾ", "ؤ": "ʾ", "ئ": "ʾ",
}
SUN = set("تثدذرزسشصضطظلن")
VOWELS = {FATHA: "a", DAMMA: "u", KASRA: "i"}
TANWEEN = {FATHATAN: "an", DAMMATAN: "un", KASRATAN: "in"}
MARKS = set(VOWELS) | set(TANWEEN) | {SHADDA, SUKUN, DAGGER_ALIF, MADDAH, SMALL_WAW, SMALL_YA, SILENT}
# Quranic pause and recitation signs, and the verse separators of the source text.
DROPPED = set("\u06d6\u06d7\u06d8\u06d9\u06da\u06db\u06dc\u06dd\u06de\u06e0\u06e1\u06e2\u06e3\u06e4"
              "\u06e7\u06e8\u06e9\u06ea\u06eb\u06ec\u06ed") | {TATWEEL}

# Words whose spelling hides a long vowel or that are written by custom, by their bare letters. A
# trailing "+" takes the word's own final vowel (ilāha, ilāhu).
WORDS = {
    "الله": "Allāh+", "لله": "lillāh+", "بالله": "billāh+", "والله": "wallāh+", "فالله": "fallāh+",
    "تالله": "tallāh+", "اللهم": "Allāhumma", "هذا": "hādhā", "هذه": "hādhihi", "ذلك": "dhālika",
    "لكن": "lākin", "اله": "ilāh+", "الاه": "ilāh+", "الرحمن": "ar-Raḥmān+", "رحمان": "Raḥmān+",
    "السموات": "as-samāwāt+", "والسموات": "was-samāwāt+", "السماوات": "as-samāwāt+",
    "والسماوات": "was-samāwāt+", "اولئك": "ulāʾika", "هؤلاء": "hāʾulāʾi", "الذي": "alladhī",
    "التي": "allatī", "الذين": "alladhīna", "والذي": "walladhī", "والذين": "walladhīna",
    "محمد": "Muḥammad+", "بمحمد": "bi-Muḥammad+", "ومحمد": "wa Muḥammad+",
    "ابراهيم": "Ibrāhīm+", "لكم": "lakum", "شاء": "shāʾa",
}
# Short words after which a joined "wa" or "fa" is written apart (wa lā, fa innahu).
FUNCTION_WORDS = {
    "لا", "هو", "هي", "له", "لها", "لك", "بك", "من", "على", "علي", "عن", "في", "الي", "ما", "لم",
    "لنا", "لي", "منك", "به", "بها", "بي", "كل", "قد", "لن", "انا", "انت", "اني", "ان", "انه", "اليك",
    "اليه", "عليه", "عليك", "علينا", "نحن", "هم", "لهم", "بنا",
}
PREFIXES = {"و": "wa", "ف": "fa"}

PAUSE_MARKS = {"،": ",", ",": ",", ".": ".", "؛": ";", ":": ":", "؟": "?", "!": "!", "*": ","}
HAMZA_SEATS = "أإؤئء"
# Arabic letters and marks, without the Arabic comma, semicolon and question mark.
# The braces around a verse end a phrase without a mark of their own.
BREAKS = {"{", "}"}
LETTERS = "[\u0610-\u061a\u0621-\u065f\u0670-\u06d3\u06d5-\u06ed]"


def bare(word):
    """The letters of a word without marks, every alif but the madda read as ا."""
    return "".join({"أ": "ا", "إ": "ا", WASLA: "ا"}.get(ch, ch) for ch in word
                   if ch not in MARKS and ch not in DROPPED)


def split_letters(word):
    """[(letter, set of marks)] of a word; marks that precede any letter are dropped."""
    units = []
    for ch in word:
        if ch in DROPPED:
            continue
        if ch in MARKS:
            if units:
                units[-1][1].add(ch)
            continue
        units.append((ch, set()))
    # Qur'anic spelling puts the lam's vowel and doubling on the alif that follows it (لاَّ)
    for k in range(1, len(units)):
        (p, pm), (ch, marks) = units[k - 1], units[k]
        if ch == "ا" and p == "ل" and marks & {FATHA, SHADDA} and not vowel_of(pm):
            pm |= marks & {FATHA, SHADDA}
            marks -= {FATHA, SHADDA}
    return units


def vowel_of(marks):
    for m, v in VOWELS.items():
        if m in marks:
            return v
    return None


def tanween_of(marks):
    return next((TANWEEN[m] for m in TANWEEN if m in marks), None)


def _is_joining_alif(units, i):
    """An alif at the start of the word, or after a one-letter prefix, that carries no vowel and
    is followed by the article or a letter without a vowel: a joining hamza (hamzat al-waṣl)."""
    ch, marks = units[i]
    if ch not in ("ا", WASLA) or marks:
        return False
    if ch == WASLA:
        return True
    if i + 1 >= len(units):
        return False
    if i == 0:
        return True
    if i > 2 or any(p not in "وفبكل" or not vowel_of(pm) for p, pm in units[:i]):
        return False
    nxt, nm = units[i + 1]
    return SUKUN in nm or (nxt == "ل" and not nm and i + 2 < len(units))


def word_core(word, joined):
    """The reading of one word before the pause rule; `joined` is true when the word follows a
    vowel in the same phrase, so that a joining hamza at its start is not read."""
    units = split_letters(word)
    # a doubling at the start of a word belongs to the previous word's assimilated ending
    if units and SHADDA in units[0][1]:
        units[0] = (units[0][0], units[0][1] - {SHADDA})
    n = len(units)
    out = []
    i = 0
    while i < n:
        ch, marks = units[i]
        if SILENT in marks or ch == TATWEEL:
            i += 1
            continue
        if _is_joining_alif(units, i):
            follows_vowel = i > 0 or joined
            nxt = units[i + 1] if i + 1 < n else None
            if nxt and nxt[0] == "ل" and (SUKUN in nxt[1] or not nxt[1]) and i + 2 < n:
                after = units[i + 2]
                prefix = "" if follows_vowel else "a"
                if after[0] in SUN and SHADDA in after[1]:
                    out.append(prefix + CONSONANTS[after[0]] + "-")
                    units[i + 2] = (after[0], after[1] - {SHADDA})
                else:
                    out.append(prefix + "l-")
                i += 2
                continue
            if not follows_vowel:
                third = units[i + 2][1] if i + 2 < n else set()
                out.append("u" if DAMMA in third else "i")
            i += 1
            continue
        if ch == "آ":
            out.append("ʾā" if out and not out[-1].endswith("-") else "ā")
            i += 1
            continue
        if ch in ("ا", "ى", WASLA):
            # a long ā after a fatha; otherwise a seat without sound (after -an, or the alif that
            # follows the ū of a plural)
            if out and out[-1].endswith("a"):
                out[-1] = out[-1][:-1] + "ā"
            elif ch == "ى" and out and out[-1].endswith("i"):
                out[-1] = out[-1][:-1] + "ī"
            elif ch in ("ا", WASLA) and i == 0 and vowel_of(marks) in ("i", "u"):
                out.append(vowel_of(marks))  # a joining alif written with its vowel (اِبْنُ)
            elif ch == "ى" and out and not out[-1].endswith(("ā", "an", "ī")):
                out.append("ā")
            i += 1
            continue
        if ch == "ة":
            v = vowel_of(marks) or tanween_of(marks)
            out.append("t" + v if v else "h")
            i += 1
            continue
        if ch in ("و", "ي") and out and not vowel_of(marks) and SHADDA not in marks \
                and not tanween_of(marks):
            prev = out[-1]
            long_v, short = ("ū", "u") if ch == "و" else ("ī", "i")
            if prev.endswith(short):
                out[-1] = prev[:-1] + long_v
                i += 1
                continue
        if ch not in CONSONANTS:
            i += 1
            continue
        lat = CONSONANTS[ch]
        if ch in HAMZA_SEATS and (not out or out[-1].endswith("-")):
            lat = ""
        if SHADDA in marks:
            lat = lat + lat
        v = vowel_of(marks) or tanween_of(marks)
        if DAGGER_ALIF in marks:
            v = "ā"
        if SMALL_WAW in marks:
            v = "ū"
        if SMALL_YA in marks:
            v = "ī"
        if ch in "أإ" and not v and SUKUN not in marks:
            v = "i" if ch == "إ" else "a"
        if i == 0 and ch in PREFIXES and not marks and n > 1 and vowel_of(units[1][1]):
            v = "a"  # a joined "wa" or "fa" written without its fatha
        out.append(lat + (v or ""))
        i += 1
    return "".join(out)


def pause(word):
    """The pause form of a word's end: -atun/-atin/-atan read -ah, -an read ā, -un and -in
    dropped, a short final vowel mostly dropped."""
    if re.search(r"at(un|in|an|u|i|a)$", word) and len(word) > 4:
        return re.sub(r"at(un|in|an|u|i|a)$", "ah", word)
    if word.endswith("an") and len(word) > 3:
        return word[:-2] + "ā"
    if word.endswith(("un", "in")) and len(word) > 3:
        return word[:-2]
    # a final a stays after a doubled letter and after a single w or y (Allāhumma, ʿalayya, huwa)
    if word.endswith("a") and (word[-3:-2] == word[-2:-1] or re.search(r"[aiu][wy]a$", word)):
        return word
    if word[-1:] in ("a", "i", "u") and len(word) > 2:
        return word[:-1]
    return word


def transliterate(arabic, vocabulary=frozenset()):
    """The Latin reading of a vowelled Arabic text; its lines stay lines. `vocabulary` holds bare
    words known to stand alone: a joined "wa" or "fa" before one of them is written apart
    (wa khayra), while a word whose own root begins with w or f (waḥdahu) stays whole."""
    return "\n".join(_line(line, vocabulary) for line in arabic.split("\n") if line.strip())


def vocabulary_of(texts):
    """The bare words of a body of Arabic texts."""
    return frozenset(bare(tok) for text in texts for tok in re.findall(LETTERS + "+", text))


def _normalise(line):
    """A hamza written above a tatweel (ـَٔ) is a hamza with the tatweel's vowel."""
    return re.sub("\u0640([\u064b-\u0652]*)\u0654", "\u0621\\1", line)


def _words(line, vocabulary):
    """The words and pause marks of a line, a joined "wa" or "fa" split off before a known word or
    a hamza."""
    for tok in re.findall(LETTERS + r"+|[،,.؛:؟!*{}]", _normalise(line)):
        if tok in PAUSE_MARKS or tok in BREAKS:
            yield tok
            continue
        units = split_letters(tok)
        if not any(ch in CONSONANTS or ch in "اآىةٱ" for ch, _ in units):
            continue
        first = units[0]
        rest = tok[tok.index(first[0]) + 1:].lstrip("".join(MARKS))
        known = bare(rest) in FUNCTION_WORDS or bare(rest) in vocabulary
        if first[0] in PREFIXES and vowel_of(first[1]) == "a" and len(units) > 2 and \
                SUKUN not in units[1][1] and (
                known or rest[:1] in "أإآ") and not (rest[:1] in "اٱ" and bare(rest).startswith("ال")):
            yield PREFIXES[first[0]]
            yield rest
        else:
            yield tok


def _lookup(tok):
    """The WORDS reading of a word, with its own final vowel where the entry asks for it."""
    b = bare(tok)
    units = split_letters(tok)
    if b not in WORDS and b.endswith("ا") and len(units) > 1 and FATHATAN in units[-2][1]:
        b, units = b[:-1], units[:-1]
    if b not in WORDS:
        return None
    lat = WORDS[b]
    if lat.endswith("+"):
        lat = lat[:-1] + (vowel_of(units[-1][1]) or tanween_of(units[-1][1]) or "")
    return lat


def _line(line, vocabulary):
    out = []
    joinable = False  # the last word of the phrase ends in a vowel
    in_phrase = False  # a word of the same phrase comes before
    for tok in _words(line, vocabulary):
        if tok in PAUSE_MARKS:
            if out and out[-1][-1:] not in ",.;:?!":
                out[-1] = pause(out[-1]) + PAUSE_MARKS[tok]
            joinable = False
            in_phrase = False
            continue
        if tok in BREAKS:
            if out and out[-1][-1:] not in ",.;:?!":
                out[-1] = pause(out[-1])
            joinable = False
            in_phrase = False
            continue
        if tok in PREFIXES.values():
            out.append(tok)
            joinable = True
            continue
        lat = _lookup(tok)
        known = lat is not None
        if not known:
            lat = word_core(tok, joined=joinable)
        # "Allāhumma" opens a call and is written apart even inside a phrase
        if joinable and out and _starts_with_wasl(tok) and bare(tok) != "اللهم":
            prev = out[-1]
            if prev[-1:] in "āīū":
                prev = prev[:-1] + {"ā": "a", "ī": "i", "ū": "u"}[prev[-1]]
            if known and lat[:1] in "aAiu":
                lat = lat[1:]
            out[-1] = prev + lat
        elif in_phrase and out and _starts_with_wasl(tok) and lat[:1] in "aiu" and \
                not out[-1].endswith("-"):
            # after a silent consonant a joining hamza is bridged by an i (wa jannibish-shayṭān)
            out[-1] = out[-1] + "i" + lat[1:]
        else:
            out.append(lat)
        joinable = out[-1][-1:] in ("a", "i", "u", "ā", "ī", "ū")
        in_phrase = True
    if out and out[-1][-1:] not in ",.;:?!":
        out[-1] = pause(out[-1])
    text = " ".join(out)
    return re.sub(r"(^|[.?!] )([ʿʾ]?)([a-zāīūḥṣḍṭẓ])",
                  lambda m: m.group(1) + m.group(2) + m.group(3).upper(), text)


def _starts_with_wasl(word):
    units = split_letters(word)
    return bool(units) and (units[0][0] == WASLA or (units[0][0] == "ا" and not units[0][1] and
                                                    len(units) > 1))
