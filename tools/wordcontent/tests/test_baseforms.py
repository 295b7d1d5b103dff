"""The harder base-form rules on small hand-made dictionaries, one row per
case the rules were written for (tools/README.md, "How base forms are
decided")."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import levels                                   # noqa: E402
import wordlists                                # noqa: E402
from baseforms import BaseForms, turkish_twins  # noqa: E402
from frequency import Frequencies               # noqa: E402

TOTAL = 10 ** 8


def freq(blended, spoken=None):
    """Blended shares and subtitle uses; spoken defaults to the same
    figures on a list of TOTAL tokens."""
    if spoken is None:
        spoken = {w: round(share * TOTAL) for w, share in blended.items()}
    return Frequencies(blended, spoken, TOTAL, 1e-8)


def collected(code, aff, dic):
    c = wordlists.Collected()
    with tempfile.TemporaryDirectory() as tmp:
        a, d = os.path.join(tmp, "t.aff"), os.path.join(tmp, "t.dic")
        with open(a, "w", encoding="utf-8") as f:
            f.write("SET UTF-8\n" + aff)
        with open(d, "w", encoding="utf-8") as f:
            f.write(f"{len(dic)}\n" + "".join(line + "\n" for line in dic))
        wordlists.collect_hunspell(c, code, a, d)
    return c


class HarderBaseFormsTest(unittest.TestCase):
    CASES = [
        # (code, word, aff, dic, blended shares, other arguments, reason starts with)
        ("de", "GINGE", "SFX Z Y 1\nSFX Z 0 st .\n", ["ginge/Z", "gehen/DIVXW"], {},
         {}, "past or subjunctive"),
        ("de", "TOKIO", "SFX S Y 1\nSFX S 0 s .\n", ["Tokio/Sm", "tokio/Smoz"], {},
         {"names": {"tokio"}}, "a name"),
        ("it", "GOCCE", "", ["gocce"], {"GOCCIA": 2e-5, "GOCCE": 1e-5}, {}, "plural of GOCCIA"),
        ("it", "MOGLI", "", ["mogli", "moglie"], {"MOGLIE": 1e-4, "MOGLI": 1e-5}, {},
         "plural of MOGLIE"),
        ("it", "PESOS", "", ["pesos"], {"PESO": 1e-4, "PESOS": 1e-6}, {}, "foreign plural"),
        ("it", "PORSE", "", ["porse", "porgere"], {}, {}, "past form of PORGERE"),
        ("it", "UCCEL", "", ["uccel"], {"UCCELLO": 1e-5, "UCCEL": 1e-7}, {},
         "short form of UCCELLO"),
        ("es", "SUFRA", "SFX S Y 1\nSFX S 0 s .\nSFX R Y 1\nSFX R ir a ir\n",
         ["sufra/S", "sufrir/R"], {"SUFRIR": 3e-5, "SUFRA": 3e-6}, {}, "verb form of SUFRIR"),
        ("pt", "JUGAR", "SFX c Y 1\nSFX c r ndo r\n", ["jugar/c"], {"JUGAR": 1e-7},
         {"spanish": freq({"JUGAR": 5e-5})}, "a Spanish word"),
        ("tr", "TAKİM", "", ["takım/ABCD", "takim/A"], {"TAKIM": 2e-4, "TAKİM": 2e-6}, {},
         "misspelling of TAKIM"),
    ]

    def test_each_case_is_no_base_form(self):
        for code, word, aff, dic, shares, extra, why in self.CASES:
            with self.subTest(code=code, word=word):
                rules = BaseForms(code, collected(code, aff, dic), **extra)
                reason = rules.reason(word, levels.Uses(freq(shares)))
                self.assertIsNotNone(reason)
                self.assertTrue(reason.startswith(why), reason)

    def test_a_noun_the_verb_does_not_outweigh_stays(self):
        # CANTO is a form of cantar too, but the noun is about as common
        c = collected("es", "SFX S Y 1\nSFX S 0 s .\nSFX R Y 1\nSFX R ar o ar\n",
                      ["canto/S", "cantar/R"])
        self.assertIsNone(BaseForms("es", c).reason("CANTO", levels.Uses(
            freq({"CANTO": 2e-5, "CANTAR": 2.5e-5}))))

    def test_an_entry_with_infinitive_classes_is_no_past_form(self):
        c = collected("de", "SFX Z Y 1\nSFX Z 0 st .\n", ["sagen/DIVXYWZ"])
        self.assertNotIn("past", BaseForms("de", c).reason("SAGEN", levels.Uses(freq({}))) or "")


    def test_an_umlaut_noun_with_the_genitive_s_is_no_plural(self):
        aff = "SFX N Y 1\nSFX N 0 n .\nSFX S Y 1\nSFX S 0 s .\n"
        c = collected("de", aff, ["Tat/Nm", "Täter/NSm", "Gut/Sm", "Güter/Nm"])
        uses = levels.Uses(freq({"TAT": 1e-4, "TÄTER": 1e-5, "GUT": 1e-3, "GÜTER": 1e-5}))
        rules = BaseForms("de", c)
        self.assertIsNone(rules._german("TÄTER", c.entries["TÄTER"], uses))
        self.assertEqual(rules._german("GÜTER", c.entries["GÜTER"], uses), "plural of GUT")


class TurkishTwinsTest(unittest.TestCase):
    def test_twins_differ_only_in_the_turkish_letters(self):
        self.assertEqual(sorted(turkish_twins("SİK")), ["SIK", "ŞIK", "ŞİK"])
        self.assertEqual(turkish_twins("KAR"), [])

    def test_a_twin_must_be_far_more_common_in_both_voices(self):
        c = collected("tr", "", ["nisan/ABCD", "nişan/ABCD"])
        rules = BaseForms("tr", c)
        # NİŞAN: NİSAN writes ten times as often, but is said less
        uses = levels.Uses(freq({"NİSAN": 2e-4, "NİŞAN": 2e-5}, {"NİSAN": 3600, "NİŞAN": 5600}))
        self.assertIsNone(rules.reason("NİŞAN", uses))

    def test_only_a_thin_misspelled_entry_leaves_the_accepted_words(self):
        c = collected("tr", "", ["takım/ABCDEFGH", "takim/A", "saç/AB", "sac/AB"])
        uses = levels.Uses(freq({"TAKIM": 2e-4, "TAKİM": 2e-6, "SAÇ": 1e-4, "SAC": 1e-6}))
        # SAC is as rich an entry as SAÇ (sheet metal), so it stays a word
        self.assertEqual(BaseForms("tr", c).misspelled_entries(uses), {"TAKİM"})


if __name__ == "__main__":
    unittest.main()
