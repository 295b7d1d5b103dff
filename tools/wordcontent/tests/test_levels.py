import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import levels                                     # noqa: E402
from baseforms import plurals, without_umlaut     # noqa: E402


class PlainRulesTest(unittest.TestCase):
    def test_plurals_by_language(self):
        cases = [("en", "PARTY", "PARTIES"), ("es", "LAPIZ", "LAPICES"), ("pt", "HOMEM", "HOMENS"),
                 ("pt", "IRMAO", "IRMAOS"), ("pt", "LIMAO", "LIMOES"), ("it", "AMICO", "AMICHI"),
                 ("it", "PORTA", "PORTE"), ("tr", "KİTAP", "KİTAPLAR"), ("de", "FRAGE", "FRAGEN")]
        for code, word, plural in cases:
            self.assertIn(plural, plurals(word, code), (code, word))

    def test_umlaut_is_removed_once(self):
        self.assertEqual(without_umlaut("VÖGEL"), "VOGEL")
        self.assertEqual(without_umlaut("ÄRZTE"), "ARZTE")
        self.assertEqual(without_umlaut("HAUS"), "HAUS")


class OpeningTest(unittest.TestCase):
    RANKED = ["APPLE", "BREAD", "CHAIR", "DREAM", "EARTH", "FRUIT", "GREEN", "HEART",
              "SLEEP", "SWEET", "QUEEN", "PIZZA", "HAPPY", "DRESS"]

    def test_good_opening_passes(self):
        self.assertEqual(levels.opening_problems(self.RANKED[:], self.RANKED), [])

    def test_problems_are_named(self):
        found = levels.opening_problems(["APPLE", "OCEAN", "APPLE"], self.RANKED)
        self.assertIn("OCEAN is not a level word", found)
        self.assertIn("a word appears twice", found)
        self.assertTrue(any("repeated letter" in p for p in found))
        crowded = ["X"] + [f"S{i}AAA" for i in range(6)]
        self.assertTrue(any("start with S" in p
                            for p in levels.opening_problems(crowded, crowded)))

    def test_play_order_is_reproducible_and_keeps_later_words_out_of_the_first_band(self):
        ranked = [f"W{i:04d}" for i in range(900)]
        opening = ranked[:5]
        later = {"W0006", "W0007"}
        first = levels.play_order("xx", ranked, opening, later)
        self.assertEqual(first, levels.play_order("xx", ranked, opening, later))
        self.assertEqual(sorted(first[:5]), sorted(opening))
        band = first[5:5 + levels.BAND]
        self.assertFalse(later & set(band))
        self.assertTrue(later <= set(first[5 + levels.BAND:5 + 2 * levels.BAND]))
        self.assertEqual(len(set(first)), len(first))


if __name__ == "__main__":
    unittest.main()
