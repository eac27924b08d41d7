"""Table test of the du'a transliterator: each row is a rule the library's readings rely on."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dua_translit  # noqa: E402

CASES = [
    # (what the row shows, Arabic, words known to stand alone, reading)
    ("basmala: Allāh joins, sun letter assimilates, pause at the end",
     "بِسْمِ اللَّهِ الرَّحْمَنِ الرَّحِيمِ", set(), "Bismillāhir-Raḥmānir-raḥīm"),
    ("wa apart before a known word; the name keeps its case vowel inside a phrase",
     "سُبْحَانَ اللَّهِ وَبِحَمْدِهِ", {"بحمده"}, "Subḥānallāhi wa biḥamdih"),
    ("wa before a hamza is written apart; the verb joins the name",
     "أَسْتَغْفِرُ اللَّهَ وَأَتُوبُ إِلَيْهِ", set(), "Astaghfirullāha wa atūbu ilayh"),
    ("tanween -an reads ā at a pause; the article after two prefixes",
     "رَضِيتُ بِاللَّهِ رَبًّا، وَبِالإِسْلَامِ دِينًا", {"بالاسلام"},
     "Raḍītu billāhi rabbā, wa bil-islāmi dīnā"),
    ("a root w stays joined when the rest is not a word of its own",
     "وَحْدَهُ لَا شَرِيكَ لَهُ", set(), "Waḥdahu lā sharīka lah"),
    ("sun letters after a preposition", "مِنَ الشَّيْطَانِ الرَّجِيمِ", set(),
     "Minash-shayṭānir-rajīm"),
    ("Qur'anic lam-alif carrying the lam's vowel and doubling", "لاَ إِلَـهَ إِلاَّ هُوَ", set(),
     "Lā ilāha illā huwa"),
    ("a joining hamza after a vowel is not read", "رَبِّ اغْفِرْ لِي", set(), "Rabbighfir lī"),
    ("a joining hamza at the start reads i, or u before a damma", "اسْتُرْ عَوْرَاتِي", set(),
     "Ustur ʿawrātī"),
    ("Allāhumma is written apart inside a phrase", "عَافِنِي اللَّهُمَّ", set(),
     "ʿĀfinī Allāhumma"),
    ("the feminine ending: t inside, h at a pause and when unvowelled",
     "رَحْمَةَ اللَّهِ وَالعَافِيَةَ", set(), "Raḥmatallāhi wal-ʿāfiyah"),
    ("a long ī and ū, a diphthong and a hamza inside a word", "يَقُومُونَ وَيَسْأَلُونَ خَيْرًا", set(),
     "Yaqūmūna wayasʾalūna khayrā"),
    ("lines stay lines", "اللَّهُ أَكْبَرُ\nسُبْحَانَ اللَّهِ", set(), "Allāhu akbar\nSubḥānallāh"),
    ("a spelling that hides a long vowel comes from the word table", "هَذَا اليَوْمِ", set(),
     "Hādhal-yawm"),
]


class TransliterationTable(unittest.TestCase):
    def test_cases(self):
        for label, arabic, vocabulary, expected in CASES:
            with self.subTest(label):
                self.assertEqual(dua_translit.transliterate(arabic, frozenset(vocabulary)), expected)

    def test_no_arabic_letters_survive(self):
        for _, arabic, vocabulary, _ in CASES:
            reading = dua_translit.transliterate(arabic, frozenset(vocabulary))
            self.assertFalse(any("\u0600" <= ch <= "\u06ff" for ch in reading), reading)


if __name__ == "__main__":
    unittest.main()
