"""Level words: common dictionary stems ranked by frequency, in play order."""

import random

from letters import fold, lower_for_lookup

# Play order is shuffled within frequency bands with this seed, so a rebuild
# gives the same order and players keep their place in the list.
SEED = "wordveil-levels-1"
FIRST_BAND = 50          # the opening levels: the very most common words
BAND = 250
TARGET = 2200            # level words per language (all candidates when fewer)
MINIMUM = 1500

VOWELS = set("AEIOUYÄÖÜİ")

# Dictionary stems come first. Where a dictionary has fewer than TARGET stems
# in the frequency list, common inflected forms (plurals, verb forms) join
# the ranking: a form must be among the INFLECTION_TOP most frequent tokens
# and counts only 1/INFLECTION_PENALTY of its frequency against the stems.
INFLECTION_TOP = 20000
INFLECTION_PENALTY = 8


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


def rank(code, collected, counts, blocked):
    """Candidates from most to least common.

    A stem candidate is a dictionary stem (singular noun, infinitive, base
    adjective) found in the frequency list; inflected forms join as above.
    Every candidate is an accepted word, not blocked, and has a vowel
    (letter runs without one are abbreviations)."""
    stems, accepted = collected.stems, collected.accepted
    folded_counts = {}
    for position, (token, count) in enumerate(counts.items()):
        if position >= INFLECTION_TOP:
            break
        word = fold(token, code)
        if word is not None:
            folded_counts[word] = max(folded_counts.get(word, 0), count)
    stem_scores, inflection_scores = [], []
    for word in accepted:
        if word in blocked or not VOWELS & set(word):
            continue
        if word in stems and not (code == "en" and english_inflection(
                word, collected.source_entries(word, code))):
            count = max(counts.get(lower_for_lookup(form, code), 0) for form in stems[word])
            if count > 0:
                stem_scores.append((-count, word))
        elif word in collected.derived:   # an inflection the dictionary itself forms
            count = folded_counts.get(word, 0) / INFLECTION_PENALTY
            if count > 0:
                inflection_scores.append((-count, word))
    scored = stem_scores + (inflection_scores if len(stem_scores) < TARGET else [])
    scored.sort()
    return [word for _, word in scored]


def _alike(a, b):
    return a[0] == b[0] or a[-2:] == b[-2:]


def play_order(code, ranked):
    """Bands of similar frequency, each shuffled; neighbours kept unalike."""
    words = ranked[:TARGET]
    bands, start, size = [], 0, FIRST_BAND
    while start < len(words):
        bands.append(words[start:start + size])
        start += size
        size = BAND
    order = []
    for index, band in enumerate(bands):
        rng = random.Random(f"{SEED}:{code}:{index}")
        rng.shuffle(band)
        for i in range(len(band)):
            previous = band[i - 1] if i else (order[-1] if order else None)
            if previous is None or not _alike(previous, band[i]):
                continue
            for j in range(i + 1, len(band)):
                if not _alike(previous, band[j]):
                    band[i], band[j] = band[j], band[i]
                    break
        order.extend(band)
    return order
