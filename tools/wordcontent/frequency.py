"""How often words are used: the extracts of two frequency sources that the
level words are ranked by.

- the blended frequencies of wordfreq 3.2 (subtitles, Wikipedia, news,
  books, web text and social media; Robyn Speer, CC-BY-SA 4.0), which reach
  about one use in 10^8 tokens (the Turkish list about one in 10^6);
- the OpenSubtitles 2018 lists of FrequencyWords (Hermit Dave, CC-BY-SA 4.0),
  50,000 tokens per language, which say what people say out loud.

Both are kept in tools/wordcontent/frequency/<code>.txt, folded to the
game's letters and cut to the words the generator looks up (the accepted
words and the forms of the dictionary's five-letter entries), so that a
build reads no download. `refresh()` (tools/wordcontent/refresh-frequency)
rebuilds them from the pinned source files.
"""

import gzip
import hashlib
import math
import os
import shutil

from baseforms import italian_full_forms, italian_singulars, plurals, without_umlaut
from letters import fold

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "frequency")
# wordfreq's credit lines and the sources it names, shipped with the lists.
NOTICE = os.path.join(FOLDER, "NOTICE-wordfreq.md")

WORDFREQ_VERSION = "3.2"
WORDFREQ_FILES = {
    "en": "large_en.msgpack.gz", "tr": "small_tr.msgpack.gz", "es": "large_es.msgpack.gz",
    "de": "large_de.msgpack.gz", "fr": "large_fr.msgpack.gz", "it": "large_it.msgpack.gz",
    "pt": "large_pt.msgpack.gz",
}
WORDFREQ_SHA256 = {
    "large_en.msgpack.gz":
        "dffae8066b78dce0a6667cf5f58e567054f902674667090a7ac8a8a44628b05c",
    "small_tr.msgpack.gz":
        "10980704ee3ac5b52f226579251905412a04ead57092a12182dd0b8be6a765df",
    "large_es.msgpack.gz":
        "14f326b4f68d517f9b8b99c1e26ef56a508d2dc8d0ee7a9e6e8732ddab1aa65e",
    "large_de.msgpack.gz":
        "8ef04d3f4a28fb48d800d25fa80a96d90a5f80c8496c9a453f99f887c6ad3c12",
    "large_fr.msgpack.gz":
        "6f16cd80b9b66c5698ed002becea83ae30d0584c3205f1cf01714ad562c00c8b",
    "large_it.msgpack.gz":
        "0b5500e425a50e0f1fefb256d9125e74f586ac6b2f2a6e41bc96634bd5613cc7",
    "large_pt.msgpack.gz":
        "7d764586bca6262f554d5fa77ad8e6841ef42534776e70558065140853660ce2",
}
# Forms longer than this are never looked up (the longest plural or verb
# form that credits a five-letter entry).
LONGEST_FORM = 8


class Frequencies:
    """Uses of the folded words of one language in both sources."""

    def __init__(self, blended, subtitles, subtitle_total, blended_floor):
        self.blended = blended            # folded word -> share of tokens
        self.subtitles = subtitles        # folded word -> uses in the subtitle list
        self.subtitle_total = subtitle_total
        self.blended_floor = blended_floor  # the rarest share the blended list holds

    def blend(self, word):
        return self.blended.get(word, 0.0)

    def spoken(self, word):
        return self.subtitles.get(word, 0)

    def share(self, word):
        """The word's share of tokens: the blended figure, or where the
        blended list is too short to hold it (Turkish), the subtitles' figure,
        below the rarest the blended list holds."""
        if word in self.blended:
            return self.blended[word]
        return min(self.spoken(word) / self.subtitle_total, self.blended_floor)


def path(code):
    return os.path.join(FOLDER, code + ".txt")


def load(code):
    blended, subtitles = {}, {}
    total, floor = 1, 1e-8
    with open(path(code), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                key, _, value = line[1:].strip().partition(" ")
                if key == "subtitle-total":
                    total = int(value)
                elif key == "blended-floor-cB":
                    floor = 10 ** (-int(value) / 100)
                continue
            word, cb, uses = line.split()
            if cb != "-":
                blended[word] = 10 ** (-int(cb) / 100)
            if uses != "0":
                subtitles[word] = int(uses)
    return Frequencies(blended, subtitles, total, floor)


def wanted_words(collected, code):
    """The folded words a build looks up: the accepted words, the entries
    they are forms of (infinitives, singulars), and the forms (and
    plain-rule plurals) of the five-letter entries."""
    wanted = set(collected.accepted)
    for word in collected.accepted:
        wanted.update(collected.source_entries(word, code))
        if code == "de":
            # the singulars of umlaut plurals (HÄNDE: HAND, GÜTER: GUT)
            plain = without_umlaut(word)
            if plain != word:
                wanted.update((plain[:-1], plain[:-2]))
    for entry, forms in collected.paradigms.items():
        if len(entry) == 5:
            wanted.update(f for f in forms if len(f) <= LONGEST_FORM)
            wanted.update(plurals(entry, code))
            if code == "it":
                wanted.update(italian_full_forms(entry))
                wanted.update(italian_singulars(entry))
    return wanted


def _sha256(file):
    with open(file, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def _read_wordfreq(file, code, wanted):
    import msgpack  # Debian's python3-msgpack; only a refresh needs it
    with gzip.open(file) as f:
        data = msgpack.unpackb(f.read(), raw=False)
    shares, last = {}, 0
    for index, words in enumerate(data[1:]):
        if words:
            last = index
        for w in words:
            folded = fold(w, code)
            if folded in wanted:
                shares[folded] = shares.get(folded, 0.0) + 10 ** (-index / 100)
    return shares, last


def _read_subtitles(file, code, wanted):
    uses, total = {}, 0
    with open(file, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) != 2 or not parts[1].isdigit():
                continue
            total += int(parts[1])
            folded = fold(parts[0], code)
            if folded in wanted:
                uses[folded] = uses.get(folded, 0) + int(parts[1])
    return uses, total


HEADER = """# Uses of the {code} words the level-word generator looks up, folded to the
# game's letters (the accepted words, the entries they are forms of and the
# forms of the five-letter entries): word, blended frequency in centibels (-100 log10 of the
# share of tokens; "-" when the list does not hold it) and uses in the
# subtitle list (0 when it does not hold it).
# Blended frequencies: wordfreq {version} data by Robyn Speer, {wordfreq_file}
# (CC-BY-SA 4.0, https://creativecommons.org/licenses/by-sa/4.0/).
# Subtitle uses: FrequencyWords by Hermit Dave, OpenSubtitles 2018, {subtitle_file}
# (CC-BY-SA 4.0). Written by tools/wordcontent/refresh-frequency.
"""


def refresh(lang, collected, wordfreq_dir, subtitle_dir, subtitle_sha256):
    """Writes the extract of one language; returns the problems found."""
    wf_file = os.path.join(wordfreq_dir, WORDFREQ_FILES[lang.code])
    sub_file = os.path.join(subtitle_dir, lang.frequency)
    wrong = [f"{p}: content differs from the pinned file" for p, want in
             ((wf_file, WORDFREQ_SHA256[WORDFREQ_FILES[lang.code]]),
              (sub_file, subtitle_sha256[lang.frequency])) if _sha256(p) != want]
    if wrong:
        return wrong
    wanted = wanted_words(collected, lang.code)
    shares, last = _read_wordfreq(wf_file, lang.code, wanted)
    uses, total = _read_subtitles(sub_file, lang.code, wanted)
    os.makedirs(FOLDER, exist_ok=True)
    shutil.copyfile(os.path.join(wordfreq_dir, "NOTICE.md"), NOTICE)
    with open(path(lang.code), "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADER.format(code=lang.code, version=WORDFREQ_VERSION,
                              wordfreq_file=WORDFREQ_FILES[lang.code],
                              subtitle_file=lang.frequency))
        f.write(f"# subtitle-total {total}\n# blended-floor-cB {last}\n")
        for word in sorted(set(shares) | set(uses)):
            share = shares.get(word)
            cb = "-" if share is None else str(round(-100 * math.log10(share)))
            f.write(f"{word} {cb} {uses.get(word, 0)}\n")
    return []
