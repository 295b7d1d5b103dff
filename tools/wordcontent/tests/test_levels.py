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

    def test_play_order_is_reproducible_and_keeps_later_words_out_of_the_first_levels(self):
        ranked = [f"W{i:04d}" for i in range(900)]
        opening = ranked[:5]
        later = {"W0006", "W0007"}
        first = levels.play_order("xx", ranked, opening, later)
        self.assertEqual(first, levels.play_order("xx", ranked, opening, later))
        self.assertEqual(sorted(first[:5]), sorted(opening))
        self.assertFalse(later & set(first[:levels.FIRST_LEVELS + 1]))
        self.assertTrue(later <= set(first))
        self.assertEqual(len(set(first)), len(first))

    def test_the_tutorial_answer_holds_the_first_line_only(self):
        ranked = [f"W{i:04d}" for i in range(600)]
        order = levels.play_order("xx", ranked, ranked[1:6], (), tutorial_answer="W0300")
        self.assertEqual(order[0], "W0300")
        self.assertEqual(sorted(order[1:6]), ranked[1:6])  # the first regular level is an opening word
        self.assertEqual(order.count("W0300"), 1)
        self.assertIn("HEART is the tutorial's answer",
                      levels.opening_problems(["HEART"], ["HEART"], "HEART"))

    def test_italian_loans_wait_like_the_later_words(self):
        self.assertEqual(levels.later_words("it", ["DRINK", "CASA", "COACH"], ["MORTE"]),
                         {"DRINK", "COACH", "MORTE"})
        self.assertEqual(levels.later_words("fr", ["DRINK"], []), set())


class AttestedTest(unittest.TestCase):
    def test_a_level_word_needs_uses_of_its_own(self):
        from frequency import Frequencies
        f = Frequencies({"COMMON": 1e-6, "RARE": 5e-8}, {"SAID": 25, "RARE": 3}, 10 ** 8, 1e-6)
        self.assertTrue(levels.attested("en", "COMMON", f))
        self.assertFalse(levels.attested("en", "RARE", f))
        # Turkish: in the blended list, or said at least 20 times
        self.assertTrue(levels.attested("tr", "SAID", f))
        self.assertTrue(levels.attested("tr", "RARE", f))
        self.assertFalse(levels.attested("tr", "NEVER", f))


if __name__ == "__main__":
    unittest.main()
