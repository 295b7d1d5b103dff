"""Level words: common dictionary stems ranked by frequency, in play order."""

import math
import random

from baseforms import plurals

# Play order is shuffled within frequency bands with this seed, so a rebuild
# gives the same order and players keep their place in the list.
SEED = "wordveil-levels-1"
BAND = 250
# Words of the "later" lists (and Italian loans) stay out of the first lines.
FIRST_LEVELS = 300
TARGET = 2200            # level words per language (all candidates when fewer)
MINIMUM = 1500           # fewer only where the attested base forms run out

# A level word is attested: at least this share of tokens in the blended list.
ATTESTED = 1e-7
SUBTITLE_USES = 20       # Turkish: or this many uses in the subtitle list
# Uses a word missing from the subtitle list is taken to have (the list's
# last entries have a few dozen).
SPOKEN_FLOOR = 10
UNSEEN = 1e-12            # the share of a word that neither list holds

VOWELS = set("AEIOUYÄÖÜİ")

# The opening levels are words picked by hand from the most common level
# words (tools/wordcontent/opening/<code>.txt): each must rank among the
# first OPENING_POOL candidates. They need a spread of first letters and a
# few words with a repeated letter.
OPENING_POOL = 700

# Weight of the uses of a word's inflected forms against its own uses.
PARADIGM_WEIGHT = 4.0
CREDIT_CAP = 3
OPENING_MAX_SAME_START = 5
OPENING_REPEATS = (5, 25)


def read_blocklist(path):
    words = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                words.update(line.split())
    return words


def english_inflection(word, entries):
    """A plural or past form that the English dictionary also lists as an
    entry of its own ("asked", "works"): the stem it comes from is the
    better level word."""
    if word.endswith("S"):
        bases = [word[:-1], word[:-2] if word.endswith("ES") else None,
                 word[:-3] + "Y" if word.endswith("IES") else None]
    elif word.endswith("ED"):
        bases = [word[:-1], word[:-2], word[:-3] + "Y" if word.endswith("IED") else None,
                 word[:-3] if word[-3] == word[-4] else None]
    else:
        return False
    return any(b and b in entries for b in bases)


def attested(code, word, freq):
    """Used often enough that players know it: at least ATTESTED in the
    blended list; Turkish, whose blended list stops at 10^-6, also takes a
    word with SUBTITLE_USES uses in the subtitle list."""
    if code == "tr":
        return word in freq.blended or freq.spoken(word) >= SUBTITLE_USES
    return freq.blend(word) >= ATTESTED


def score(word, forms, freq):
    """How common a base form is: its share of tokens in the blended list
    with a part of its inflected forms' (capped, so that a rare verb does
    not take the uses of a common noun its affixes happen to spell), and
    the subtitle list as a second voice (one third of the weight, in the
    logarithm): what people say beside what they write."""
    own = max(freq.share(word), UNSEEN)
    credit = sum(freq.share(f) for f in forms) / PARADIGM_WEIGHT
    written = own + min(credit, CREDIT_CAP * own)
    spoken = freq.spoken(word)
    spoken += min(sum(freq.spoken(f) for f in forms) / PARADIGM_WEIGHT, CREDIT_CAP * (spoken + 1))
    spoken = max(spoken, SPOKEN_FLOOR) / freq.subtitle_total
    return (2 * math.log10(written) + math.log10(spoken)) / 3


class Uses:
    """A word's own uses in both voices together, as a share of tokens;
    `voices(word)` gives them apart (blended share, subtitle uses)."""

    def __init__(self, freq):
        self.freq = freq

    def __call__(self, word):
        return 10 ** score(word, (), self.freq)

    def voices(self, word):
        return (max(self.freq.share(word), UNSEEN), max(self.freq.spoken(word), SPOKEN_FLOOR))


def rank(code, collected, freq, blocked, base_forms, rejected=None):
    """Candidates from most to least common.

    A candidate is a dictionary entry's own spelling that is attested in
    the frequency lists, is a base form (baseforms.py), is not blocked and
    has a vowel (letter runs without one are abbreviations). `rejected`, a
    dict, collects the reason of each frequent word left out."""
    scored = []
    for word in collected.stems:
        if freq.share(word) <= 0:
            continue
        # a base form also counts the uses of its inflected forms that are
        # no entry of their own (plurals, verb forms), at a weight
        forms = {f for f in collected.paradigms.get(word, ())
                 if f not in collected.entry_words and f not in blocked}
        forms.update(plurals(word, code))
        forms.discard(word)
        value = score(word, forms, freq)
        if word in blocked:
            why = blocked[word]
        elif not VOWELS & set(word):
            why = "no vowel"
        elif not attested(code, word, freq):
            why = "not attested"
        elif code == "en" and english_inflection(word, collected.source_entries(word, code)):
            why = "plural or past form"
        else:
            why = base_forms.reason(word, Uses(freq))
        if why is None:
            scored.append((-value, word))
        elif rejected is not None:
            rejected[word] = (value, why)
    scored.sort()
    return [word for _, word in scored]


def later_words(code, ranked, listed):
    """The words kept out of the first levels: the language's "later" list
    (death, violence, crime, illness) and, in Italian, whose native words
    end in a vowel, the loans (DRINK, COACH, RANCH)."""
    later = set(listed)
    if code == "it":
        later.update(w for w in ranked if w[-1] not in "AEIOU")
    return later


def read_opening(path):
    with open(path, encoding="utf-8") as f:
        return [w for line in f for w in line.split("#", 1)[0].split()]


def opening_problems(opening, ranked, tutorial_answer=None):
    """Why the hand-picked opening words cannot open the level list."""
    position = {w: i for i, w in enumerate(ranked)}
    problems = []
    if tutorial_answer in opening:
        problems.append(f"{tutorial_answer} is the tutorial's answer")
    for w in opening:
        if w not in position:
            problems.append(f"{w} is not a level word")
        elif position[w] >= OPENING_POOL:
            problems.append(f"{w} ranks {position[w]}, past the first {OPENING_POOL}")
    if len(set(opening)) != len(opening):
        problems.append("a word appears twice")
    starts = {}
    for w in opening:
        starts[w[0]] = starts.get(w[0], 0) + 1
    crowded = sorted(c for c, n in starts.items() if n > OPENING_MAX_SAME_START)
    if crowded:
        problems.append(f"more than {OPENING_MAX_SAME_START} words start with {' '.join(crowded)}")
    repeats = sum(1 for w in opening if len(set(w)) < len(w))
    low, high = OPENING_REPEATS
    if not low <= repeats <= high:
        problems.append(f"{repeats} words with a repeated letter (want {low} to {high})")
    return problems


def _alike(a, b):
    return a[0] == b[0] or a[-2:] == b[-2:]


def _shuffled_apart(band, rng, previous):
    """The band shuffled, then neighbours that share a first letter or their
    last two letters pulled apart where the band allows."""
    band = list(band)
    rng.shuffle(band)
    for i in range(len(band)):
        before = band[i - 1] if i else previous
        if before is None or not _alike(before, band[i]):
            continue
        for j in range(i + 1, len(band)):
            if not _alike(before, band[j]):
                band[i], band[j] = band[j], band[i]
                break
    return band


def play_order(code, ranked, opening, later=(), tutorial_answer=None):
    """The tutorial's answer, then the opening words, then bands of similar
    frequency, each shuffled; neighbours kept unalike. Level counter 0 is
    the tutorial, which plays its own answer, so that word holds the first
    line: the first regular level plays the first opening word, and the
    tutorial's answer comes back only when the list starts again. Words in
    `later` do not enter the first band after the opening: they join the
    band that follows it."""
    head = [tutorial_answer] if tutorial_answer else []
    taken = set(opening) | set(head)
    rest = [w for w in ranked if w not in taken][:TARGET - len(opening) - len(head)]
    # the first band reaches past the first FIRST_LEVELS lines
    first = [w for w in rest if w not in later][:max(BAND, FIRST_LEVELS + 1 - len(head)
                                                    - len(opening))]
    taken = set(first)
    words = first + [w for w in rest if w not in taken]
    bands = [opening] + [words[i:i + BAND] for i in range(0, len(words), BAND)]
    order = list(head)
    for index, band in enumerate(bands):
        rng = random.Random(f"{SEED}:{code}:{index}")
        order.extend(_shuffled_apart(band, rng, order[-1] if order else None))
    return order
