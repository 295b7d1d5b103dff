"""Level words: common dictionary stems ranked by frequency, in play order."""

import random

from letters import lower_for_lookup

# Play order is shuffled within frequency bands with this seed, so a rebuild
# gives the same order and players keep their place in the list.
SEED = "wordveil-levels-1"
FIRST_BAND = 50          # the opening levels: the very most common words
BAND = 250
TARGET = 2500            # level words per language (more when none are left out)
MINIMUM = 1500

VOWELS = set("AEIOUYÄÖÜİ")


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

    A candidate is a dictionary stem (singular noun, infinitive, base
    adjective), an accepted word, not blocked, with a vowel (letter runs
    without one are abbreviations), and present in the frequency list."""
    stems, accepted = collected.stems, collected.accepted
    scored = []
    for word, forms in stems.items():
        if word not in accepted or word in blocked or not VOWELS & set(word):
            continue
        if code == "en" and english_inflection(word, collected.source_entries(word, code)):
            continue
        count = max(counts.get(lower_for_lookup(form, code), 0) for form in forms)
        if count > 0:
            scored.append((-count, word))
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
