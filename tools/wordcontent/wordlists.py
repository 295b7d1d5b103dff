"""The accepted five-letter words of a language and its dictionary stems."""

import re

import hunspell
from letters import fold

WORD_LENGTH = 5

_ROMAN = re.compile(r"^M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$")


def is_roman_numeral(word):
    return bool(word) and _ROMAN.match(word) is not None


class Collected:
    """Accepted words and, for each, the dictionary stems that fold to it."""

    def __init__(self):
        self.accepted = set()
        self.stems = {}       # folded word -> set of stems as the dictionary writes them
        self.derived = {}     # folded word -> entries it is an affixed form of
        self.entries = {}     # folded word -> dictionary entries spelled so
        self.paradigms = {}   # folded entry of up to five letters -> folded forms of it
        self.entry_words = set()  # every folded dictionary entry, of any length
        # German nouns: capitalised entries with the common nouns' hyphen
        # flag (entries such as "Kalt" that only start compounds lack it)
        self.capitalised = set()

    def add(self, form, code, stem, entry=None):
        folded = fold(form, code)
        if folded is None or len(folded) != WORD_LENGTH or is_roman_numeral(folded):
            return
        self.accepted.add(folded)
        if stem:
            self.stems.setdefault(folded, set()).add(form)
        elif entry is not None:
            self.derived.setdefault(folded, set()).add(entry)

    def source_entries(self, folded, code):
        """The other dictionary entries (folded) that the word is an affixed form of."""
        entries = {fold(e, code) for e in self.derived.get(folded, ())}
        entries.discard(folded)
        return entries


def _possible(form):
    # folding can lengthen a word (ß -> SS, œ -> OE) but never shorten it
    return WORD_LENGTH - 2 <= len(form) <= WORD_LENGTH


def _has_inner_capital(word):
    return any(c.isupper() for c in word[1:])


# igerman98 flags of plural and female forms (-e, -n, -en, -er, umlaut
# plurals, -in/-innen) and of compounding: names take none of them.
GERMAN_NOUN_FLAGS = frozenset("ENPRpFij")


def german_noun(entry, english_names):
    """German capitalises every noun, so a capital alone does not mark a name.

    A capitalised entry is a noun when it has plural, female or compound
    forms. Otherwise it is a noun only with the hyphen-compound flag (m)
    that common nouns carry, and only when the English dictionary does not
    list it as a name (which catches Ghana, Berlin, Paris, ...)."""
    if entry.flags & GERMAN_NOUN_FLAGS:
        return True
    return "m" in entry.flags and entry.word.lower() not in english_names


def english_names(aff, dic, plain_lists=()):
    """Lower-cased words that the English dictionary (and the plain word
    lists, when given) know only as names."""
    d = hunspell.load(aff, dic)
    capital, lower = set(), set()
    words = [e.word for e in d.entries]
    for path in plain_lists:
        with open(path, encoding="utf-8") as f:
            words += [line.strip() for line in f]
    for word in words:
        (capital if word[:1].isupper() else lower).add(word.lower())
    return capital - lower


# Forms of short entries are kept up to this many letters longer than the
# entry, enough for the plurals and infinitives that tell a noun or a verb
# root from a closed form (-LER, -MAK, -CES, -OES).
PARADIGM_EXTRA = 3


def collect_hunspell(collected, code, aff, dic, names=None):
    d = hunspell.load(aff, dic)
    for entry in d.entries:
        word = entry.word
        if not word or _has_inner_capital(word):
            continue      # abbreviations and forms such as "JüdIn"
        if word[0].isupper():
            if code != "de" or not german_noun(entry, names or set()):
                continue  # a name
        folded = fold(word, code)
        if folded is None:
            continue
        collected.entry_words.add(folded)
        if word[0].isupper() and "m" in entry.flags:
            collected.capitalised.add(folded)
        short = len(folded) <= WORD_LENGTH
        if len(folded) == WORD_LENGTH:
            collected.entries.setdefault(folded, []).append(entry)
        paradigm = collected.paradigms.setdefault(folded, set()) if short else None
        limit = len(word) + PARADIGM_EXTRA
        if not short:
            keep = _possible
        elif code == "tr":
            # Turkish words have thousands of forms; the plural is the one needed
            keep = (lambda f, w=word: _possible(f) or f in (w + "ler", w + "lar"))
        else:
            keep = (lambda f: len(f) <= limit)
        for form, is_stem in hunspell.expand(d, entry, keep):
            if not form.isalpha():
                continue
            if paradigm is not None:
                f = fold(form, code)
                if f is not None:
                    paradigm.add(f)
            if _possible(form):
                collected.add(form, code, is_stem, word)


def collect_plain_list(collected, code, path):
    """A /usr/share/dict list: one word per line, names capitalised."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            word = line.strip()
            if word and word.isalpha() and word.islower() and _possible(word):
                collected.add(word, code, False)
