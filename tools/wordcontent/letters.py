"""Upper-casing and letter folding of each language.

Every word is upper-cased with its language's culture rules and then folded
to the letters that the language's keyboard carries, so the game never needs
the device's culture to read its lists. A word that still holds a letter
outside the alphabet afterwards (digits, apostrophes, Greek, ...) is dropped
by the caller.
"""

import unicodedata

LATIN = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

# The letters each language keeps; anything else is folded or rejected.
ALPHABETS = {
    "en": LATIN,
    # Turkish has no Q, W or X; its own letters are distinct and never folded.
    "tr": "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ",
    "es": LATIN + "Ñ",
    "de": LATIN + "ÄÖÜ",
    "fr": LATIN,
    "it": LATIN,
    "pt": LATIN,
}

# Letters that do not fold by dropping their accent.
SPECIAL = {
    "Œ": "OE",
    "Æ": "AE",
    "Ø": "O",
    "ß": "SS",   # German: only kept when the word then still has five letters
}

# Turkish circumflex vowels are written without the accent by today's
# players: Â -> A, Û -> U, and Î -> the dotted İ (the letter it marks is i).
TURKISH = {"Â": "A", "Î": "İ", "Û": "U"}


def upper(word, code):
    """Per-character simple upper-casing with the culture of `code`.

    One character always gives one character, as the game's own
    upper-casing does; a character without a one-character upper case
    (such as ß) stays as it is."""
    out = []
    for c in word:
        if code == "tr" and c == "i":
            out.append("İ")
        elif code == "tr" and c == "ı":
            out.append("I")
        else:
            u = c.upper()
            out.append(u if len(u) == 1 else c)
    return "".join(out)


def fold_letter(c, code):
    alphabet = ALPHABETS[code]
    if c in alphabet:
        return c
    if code == "tr" and c in TURKISH:
        return TURKISH[c]
    if c in SPECIAL:
        return SPECIAL[c]
    base = "".join(ch for ch in unicodedata.normalize("NFD", c)
                   if not unicodedata.combining(ch))
    return base if base in alphabet else None


def fold(word, code):
    """The word as the game stores it, or None when it cannot be typed."""
    out = []
    for c in upper(word, code):
        f = fold_letter(c, code)
        if f is None:
            return None
        out.append(f)
    return "".join(out)
