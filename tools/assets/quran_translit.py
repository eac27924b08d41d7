"""Rewrites the English transliteration of the Qur'an from its ASCII scheme into a readable one.

The source spells ʿayn "AA", the long ī "ee" and the long ū "oo", and writes the article before a
sun letter as the letter doubled ("alrrahmani", "waalssamai", "lilnnasi"). This gives ʿ, ī and ū,
and the assimilated article as it is read, joined by a hyphen: "ar-rahmani", "was-samai",
"lin-nasi". The source marks neither the long ā nor the hamza, so neither is guessed here.
The rewrite is a pure function of the text: the same source always gives the same file.
"""

import re

# The particles the source writes before an assimilated article, as they stand before the doubled
# letter, and how each reads there: the article's own "a" goes after a particle that ends in a
# vowel ("waa" + "ss" reads "was-s", "bia" + "nn" "bin-n"); "li" and "wala" already lost it.
PARTICLES = {
    "a": "a", "A": "A",
    "waa": "wa", "Waa": "Wa", "faa": "fa", "Faa": "Fa", "kaa": "ka", "Kaa": "Ka",
    "bia": "bi", "Bia": "Bi", "wabia": "wabi", "Wabia": "Wabi", "fabia": "fabi", "Fabia": "Fabi",
    "li": "li", "Li": "Li", "wali": "wali", "Wali": "Wali", "fali": "fali", "Fali": "Fali",
    "wala": "wala", "Wala": "Wala",
}

# The sun letters as the source writes them (two-letter spellings first).
SUN = ("th", "sh", "t", "d", "r", "z", "s", "n")

ARTICLE = re.compile(r"^([A-Za-z]*?)l(" + "|".join(s + s for s in SUN) + r")(.*)$")


def _article(word):
    m = ARTICLE.match(word)
    if not m or m.group(1) not in PARTICLES:
        return word
    letter = m.group(2)[: len(m.group(2)) // 2]
    return PARTICLES[m.group(1)] + letter + "-" + letter + m.group(3)


def _letters(word):
    word = word.replace("AA", "\u02bf")
    for ascii_, long_ in (("ee", "\u012b"), ("Ee", "\u012a"), ("oo", "\u016b"), ("Oo", "\u016a")):
        word = word.replace(ascii_, long_)
    return word


def readable(line):
    """One ayah's transliteration in the readable scheme; spaces and word order are kept."""
    return " ".join(_letters(_article(word)) for word in line.split(" "))
