"""Table test of the Qur'an transliteration rewrite: each row is one rule on words of the source."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import quran_translit  # noqa: E402

CASES = [
    ("ʿayn, long ī", "Alhamdu lillahi rabbi alAAalameena", "Alhamdu lillahi rabbi alʿalamīna"),
    ("the article before a sun letter, at the start of a sentence too", "Bismi Allahi alrrahmani alrraheemi",
     "Bismi Allahi ar-rahmani ar-rahīmi"),
    ("a two-letter sun letter", "Alshshamsu walqamaru", "Ash-shamsu walqamaru"),
    ("the particles before the article", "waalssamai bialssabri lilnnasi wabialnnajmi kaalttawdi",
     "was-samai bis-sabri lin-nasi wabin-najmi kat-tawdi"),
    ("particles that already dropped the article's vowel", "walilrrijali walalddaru falilththakari",
     "walir-rijali walad-daru falith-thakari"),
    ("a doubled letter after 'l' that is no article stays", "anzalnna allatheena yassaAAAAadu",
     "anzalnna allathīna yassaʿʿadu"),
    ("long ū, ʿayn at the start and inside", "IAAlamoo AAaynuha sooin", "Iʿlamū ʿaynuha sūin"),
]


class ReadableTransliteration(unittest.TestCase):
    def test_cases(self):
        for label, source, expected in CASES:
            with self.subTest(label):
                self.assertEqual(quran_translit.readable(source), expected)

    def test_same_text_twice_is_stable(self):
        # A line already rewritten keeps its form: no rule reads its own output.
        for _, source, _ in CASES:
            once = quran_translit.readable(source)
            self.assertEqual(quran_translit.readable(once), once)

    def test_shipped_file_is_rewritten(self):
        path = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "quran", "transliteration.txt")
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        self.assertEqual(len([line for line in lines if line]), 6236)
        for line in lines:
            self.assertNotIn("AA", line)
            self.assertEqual(quran_translit.readable(line), line)


if __name__ == "__main__":
    unittest.main()
