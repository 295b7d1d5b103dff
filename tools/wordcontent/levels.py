"""Level words: common dictionary stems ranked by frequency, in play order."""

import random

from baseforms import plurals
from letters import fold, lower_for_lookup

# Play order is shuffled within frequency bands with this seed, so a rebuild
# gives the same order and players keep their place in the list.
SEED = "wordveil-levels-1"
BAND = 250
TARGET = 2200            # level words per language (all candidates when fewer)
MINIMUM = 1500

VOWELS = set("AEIOUYÄÖÜİ")

# The opening levels are words picked by hand from the most common level
# words (tools/wordcontent/opening/<code>.txt): each must rank among the
# first OPENING_POOL candidates. They need a spread of first letters and a
# few words with a repeated letter.
OPENING_POOL = 700

# Weight of the uses of a word's inflected forms against its own uses.
PARADIGM_WEIGHT = 4
CREDIT_CAP = 3
OPENING_MAX_SAME_START = 5
OPENING_REPEATS = (5, 25)


def read_frequencies(path):
    counts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2 and parts[1].isdigit():
                counts.setdefault(parts[0], int(parts[1]))
    return counts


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


def rank(code, collected, counts, blocked, base_forms, rejected=None):
    """Candidates from most to least common.

    A candidate is a dictionary entry's own spelling, found in the
    frequency list, that is a base form (baseforms.py), is not blocked and
    has a vowel (letter runs without one are abbreviations). `rejected`, a
    dict, collects the reason of each frequent word left out."""
    stems = collected.stems
    folded_counts = {}
    for token, n in counts.items():
        f = fold(token, code)
        if f is not None:
            folded_counts[f] = folded_counts.get(f, 0) + n
    scored, unseen = [], []
    for word in stems:
        count = max(counts.get(lower_for_lookup(form, code), 0) for form in stems[word])
        # a base form also counts the uses of its inflected forms that are
        # no entry of their own (plurals, verb forms), at a weight
        forms = {f for f in collected.paradigms.get(word, ())
                 if f not in collected.entry_words and f not in blocked}
        forms.update(plurals(word, code))
        forms.discard(word)
        credit = sum(folded_counts.get(f, 0) for f in forms) // PARADIGM_WEIGHT
        # capped, so that a rare verb does not take the uses of a common
        # noun its affixes happen to spell (Portuguese VIDAR and "vida")
        count += min(credit, CREDIT_CAP * (count + 1))
        if word in blocked:
            why = blocked[word]
        elif not VOWELS & set(word):
            why = "no vowel"
        elif code == "en" and english_inflection(word, collected.source_entries(word, code)):
            why = "plural or past form"
        else:
            why = base_forms.reason(word, lambda w: folded_counts.get(w, 0))
        if why is None and count > 0:
            scored.append((-count, word))
        elif why is None:
            unseen.append(word)
        elif rejected is not None and count > 0:
            rejected[word] = (count, why)
    scored.sort()
    ranked = [word for _, word in scored]
    if len(ranked) < TARGET:
        ranked += _tail(code, unseen, folded_counts, TARGET - len(ranked))
    return ranked


def _tail(code, unseen, folded_counts, wanted):
    """Base forms that the frequency list never shows, for languages whose
    list holds too few: ranked by the uses of the words that share their
    first four letters (CALZA: calzini, calzoni), which favours the words
    of a living family over stray dictionary entries."""
    family = {}
    for token, n in folded_counts.items():
        if len(token) >= 4:
            family[token[:4]] = family.get(token[:4], 0) + n
    scored = sorted((-family.get(w[:4], 0), w) for w in unseen)
    return [w for _, w in scored[:wanted]]


def read_opening(path):
    with open(path, encoding="utf-8") as f:
        return [w for line in f for w in line.split("#", 1)[0].split()]


def opening_problems(opening, ranked):
    """Why the hand-picked opening words cannot open the level list."""
    position = {w: i for i, w in enumerate(ranked)}
    problems = []
    for w in opening:
        if w not in position:
            problems.append(f"{w} is not a level word")
        elif position[w] >= OPENING_POOL:
            problems.append(f"{w} ranks {position[w]}, past the first {OPENING_POOL}")
    if len(set(opening)) != len(opening):
        problems.append("a word appears twice")
    played = opening[1:]      # the first word's slot is the tutorial's
    starts = {}
    for w in played:
        starts[w[0]] = starts.get(w[0], 0) + 1
    crowded = sorted(c for c, n in starts.items() if n > OPENING_MAX_SAME_START)
    if crowded:
        problems.append(f"more than {OPENING_MAX_SAME_START} words start with {' '.join(crowded)}")
    repeats = sum(1 for w in played if len(set(w)) < len(w))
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


def play_order(code, ranked, opening, later=()):
    """The opening words, then bands of similar frequency, each shuffled;
    neighbours kept unalike. Words in `later` do not enter the first band
    after the opening: they join the band that follows it."""
    rest = [w for w in ranked if w not in set(opening)][:TARGET - len(opening)]
    first = [w for w in rest if w not in later][:BAND]
    taken = set(first)
    words = first + [w for w in rest if w not in taken]
    bands = [opening] + [words[i:i + BAND] for i in range(0, len(words), BAND)]
    order = []
    for index, band in enumerate(bands):
        rng = random.Random(f"{SEED}:{code}:{index}")
        order.extend(_shuffled_apart(band, rng, order[-1] if order else None))
    return order
