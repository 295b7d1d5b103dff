"""Affix expansion and letter folding on small hand-made dictionaries.

Run: python3 -m unittest discover -s tools/wordcontent/tests
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import hunspell  # noqa: E402
from letters import fold  # noqa: E402


def forms(aff, dic):
    with tempfile.TemporaryDirectory() as tmp:
        a, d = os.path.join(tmp, "t.aff"), os.path.join(tmp, "t.dic")
        with open(a, "w", encoding="utf-8") as f:
            f.write(aff)
        with open(d, "w", encoding="utf-8") as f:
            f.write(dic)
        book = hunspell.load(a, d)
    return {form: stem for e in book.entries for form, stem in hunspell.expand(book, e, lambda w: True)}


class ExpandTest(unittest.TestCase):
    def test_conditions_strip_and_cross_products(self):
        aff = ("SET UTF-8\n"
               "PFX U Y 1\nPFX U 0 un .\n"
               "SFX S Y 2\nSFX S y ies [^aeiou]y\nSFX S 0 s [^y]\n"
               "SFX N N 1\nSFX N 0 ness .\n")
        got = forms(aff, "2\ntidy/USN\ncat/S\n")
        self.assertEqual(set(got), {"tidy", "tidies", "untidy", "untidies", "tidyness",
                                    "cat", "cats"})
        # ness is not a cross product, so no prefix joins it
        self.assertNotIn("untidyness", got)
        self.assertTrue(got["tidy"])
        self.assertFalse(got["tidies"])

    def test_two_suffix_levels_needaffix_and_forbidden(self):
        aff = ("FLAG long\nNEEDAFFIX !!\nFORBIDDENWORD XX\n"
               "SFX Aa Y 1\nSFX Aa 0 ar/Bb .\n"
               "SFX Bb Y 1\nSFX Bb 0 os .\n"
               "SFX Cc Y 1\nSFX Cc 0 0/!! .\n")
        got = forms(aff, "3\ncant/Aa!!\nmesa/Cc\nbad/XX\n")
        # cant needs an affix; mesa is a word of its own; bad is forbidden
        self.assertEqual(set(got), {"cantar", "cantaros", "mesa"})

    def test_zero_affix_of_a_needaffix_entry_counts_as_its_stem(self):
        aff = "FLAG long\nNEEDAFFIX ()\nSFX S. Y 2\nSFX S. 0 0 .\nSFX S. 0 s .\n"
        got = forms(aff, "1\nchat/S.()\n")
        self.assertEqual(got, {"chat": True, "chats": False})

    def test_numeric_flags_and_aliases(self):
        aff = "FLAG num\nAF 1\nAF 10,20\nSFX 10 Y 1\nSFX 10 0 ler .\nSFX 20 Y 1\nSFX 20 0 de .\n"
        got = forms(aff, "1\nkedi/1\n")
        self.assertEqual(set(got), {"kedi", "kediler", "kedide"})

    def test_a_rule_strips_the_whole_word_only_under_fullstrip(self):
        rules = "SFX E Y 2\nSFX E être étais être\nSFX E être serai être\n"
        dic = "1\nêtre/E\n"
        self.assertEqual(set(forms("FULLSTRIP\n" + rules, dic)), {"être", "étais", "serai"})
        self.assertEqual(set(forms(rules, dic)), {"être"})

    def test_brackets_with_regex_characters_are_literal(self):
        aff = "SFX T Y 1\nSFX T 0 x [.-]\n"
        self.assertEqual(set(forms(aff, "2\na./T\nab/T\n")), {"a.", "a.x", "ab"})


class FoldTest(unittest.TestCase):
    def test_each_language_folds_as_its_players_type(self):
        cases = [
            ("tr", "kitap", "KİTAP"), ("tr", "ırmak", "IRMAK"), ("tr", "kâğıt", "KAĞIT"),
            ("tr", "millî", "MİLLİ"), ("de", "groß", "GROSS"), ("de", "ärger", "ÄRGER"),
            ("fr", "cœur", "COEUR"), ("fr", "garçon", "GARCON"), ("es", "niño", "NIÑO"),
            ("es", "canción", "CANCION"), ("pt", "coração", "CORACAO"), ("en", "naïve", "NAIVE"),
            ("en", "it's", None), ("tr", "quark", None), ("it", "αβγ", None),
        ]
        for code, word, want in cases:
            self.assertEqual(fold(word, code), want, (code, word))


if __name__ == "__main__":
    unittest.main()
