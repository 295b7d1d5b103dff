"""Reader for hunspell .aff/.dic pairs and an expander of their affix rules.

Only what a word list needs is implemented: prefixes and suffixes with cross
products, two suffix levels (continuation classes), aliases (AF), the flag
formats (single character, UTF-8, long, num), the NEEDAFFIX, CIRCUMFIX,
ONLYINCOMPOUND and FORBIDDENWORD markers and FULLSTRIP (rules that strip the
whole word, with which the French dictionary spells out être and aller). Compounding is not generated: a
compound must be its own dictionary entry to be listed.
"""

import re
from dataclasses import dataclass, field


@dataclass
class Affix:
    kind: str            # "PFX" or "SFX"
    flag: str
    cross: bool
    strip: str
    add: str
    cont: frozenset      # continuation flags of the affixed form
    cond: re.Pattern


@dataclass
class Entry:
    word: str
    flags: frozenset
    morph: str = ""      # morphological fields after the word ("po:nom is:fem"), if any


@dataclass
class Dictionary:
    flag_mode: str = "char"
    aliases: list = field(default_factory=list)
    prefixes: dict = field(default_factory=dict)   # flag -> [Affix]
    suffixes: dict = field(default_factory=dict)
    need_affix: str = None
    circumfix: str = None
    only_in_compound: str = None
    forbidden: str = None
    full_strip: bool = False     # FULLSTRIP: an affix may strip the whole word
    entries: list = field(default_factory=list)

    def parse_flags(self, text):
        if not text:
            return frozenset()
        if self.aliases and text.isdigit():
            index = int(text)
            if 1 <= index <= len(self.aliases):
                return self.aliases[index - 1]
        return self._split_flags(text)

    def _split_flags(self, text):
        if self.flag_mode == "long":
            return frozenset(text[i:i + 2] for i in range(0, len(text), 2))
        if self.flag_mode == "num":
            return frozenset(part for part in text.split(",") if part)
        return frozenset(text)


def _condition(text, kind):
    """Turns a hunspell condition into an anchored regular expression.

    Hunspell conditions are literals, "." and bracket sets; every other
    character is literal, so each one is escaped rather than trusted."""
    if text == ".":
        return re.compile("")
    parts = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "[":
            end = text.index("]", i + 1)
            body = text[i + 1:end]
            negate = body.startswith("^")
            if negate:
                body = body[1:]
            chars = "".join(re.escape(ch) for ch in body)
            parts.append("[" + ("^" if negate else "") + chars + "]")
            i = end + 1
        elif c == ".":
            parts.append(".")
            i += 1
        else:
            parts.append(re.escape(c))
            i += 1
    pattern = "".join(parts)
    return re.compile(("^" + pattern) if kind == "PFX" else (pattern + "$"))


def _unescape_word(token):
    """Splits "word/flags", honouring an escaped slash in the word."""
    word, flags, i = [], "", 0
    while i < len(token):
        if token[i] == "\\" and i + 1 < len(token) and token[i + 1] == "/":
            word.append("/")
            i += 2
        elif token[i] == "/":
            flags = token[i + 1:]
            break
        else:
            word.append(token[i])
            i += 1
    return "".join(word), flags


def load(aff_path, dic_path):
    d = Dictionary()
    with open(aff_path, encoding="utf-8", errors="replace") as f:
        lines = [line.rstrip("\n").lstrip("\ufeff") for line in f]
    pending = {}
    for line in lines:
        fields = line.split()
        if not fields or fields[0].startswith("#"):
            continue
        key = fields[0]
        if key == "FLAG" and len(fields) > 1:
            d.flag_mode = {"long": "long", "num": "num", "UTF-8": "char"}.get(fields[1], "char")
        elif key == "AF" and len(fields) > 1 and not fields[1].isdigit():
            d.aliases.append(d._split_flags(fields[1]))
        elif key in ("NEEDAFFIX", "PSEUDOROOT") and len(fields) > 1:
            d.need_affix = fields[1]
        elif key == "CIRCUMFIX" and len(fields) > 1:
            d.circumfix = fields[1]
        elif key == "ONLYINCOMPOUND" and len(fields) > 1:
            d.only_in_compound = fields[1]
        elif key == "FORBIDDENWORD" and len(fields) > 1:
            d.forbidden = fields[1]
        elif key == "FULLSTRIP":
            d.full_strip = True
        elif key in ("PFX", "SFX") and len(fields) >= 4:
            flag = fields[1]
            if flag not in pending.get(key, {}) and fields[2] in ("Y", "N") and fields[3].isdigit():
                pending.setdefault(key, {})[flag] = fields[2] == "Y"
                continue
            if flag not in pending.get(key, {}):
                continue
            strip = "" if fields[2] == "0" else fields[2]
            add, _, cont = fields[3].partition("/")
            add = "" if add == "0" else add
            cond = fields[4] if len(fields) > 4 else "."
            table = d.prefixes if key == "PFX" else d.suffixes
            table.setdefault(flag, []).append(Affix(
                key, flag, pending[key][flag], strip, add,
                d.parse_flags(cont), _condition(cond, key)))
    with open(dic_path, encoding="utf-8", errors="replace") as f:
        dic_lines = f.read().lstrip("\ufeff").splitlines()
    for line in dic_lines[1:]:
        if not line.strip() or line.startswith("\t"):
            continue
        token, _, morph = line.replace("\t", " ").partition(" ")
        word, flags = _unescape_word(token)
        if word:
            d.entries.append(Entry(word, d.parse_flags(flags), morph.strip()))
    return d


def _apply(affix, word, full_strip=False):
    """The affixed form, or None. Without FULLSTRIP a rule may not strip the
    whole word (hunspell's own rule); with it, it may (être -> étais)."""
    too_short = len(word) < len(affix.strip) if full_strip else \
        len(word) <= len(affix.strip) and affix.strip
    if affix.kind == "SFX":
        if not word.endswith(affix.strip) or too_short:
            return None
        if not affix.cond.search(word):
            return None
        return word[:len(word) - len(affix.strip)] + affix.add
    if not word.startswith(affix.strip) or too_short:
        return None
    if not affix.cond.search(word):
        return None
    return affix.add + word[len(affix.strip):]


def expand(d, entry, keep):
    """Yields (form, is_root) for every surface form of a dictionary entry;
    is_root is true for the entry's own spelling, also when an affix that
    changes nothing produces it (entries marked NEEDAFFIX do that).

    `keep(form)` decides whether a form is wanted; only wanted forms are
    yielded (the caller passes a length test)."""
    flags = entry.flags
    bad = {d.only_in_compound, d.forbidden} - {None}
    if flags & bad:
        return
    root = entry.word
    if d.need_affix not in flags and keep(root):
        yield root, True

    def suffixed(base, base_flags):
        """(form, outer continuation, all continuation flags, cross) for one or two suffixes."""
        for flag in base_flags:
            for s1 in d.suffixes.get(flag, ()):
                f1 = _apply(s1, base, d.full_strip)
                if f1 is None:
                    continue
                yield f1, s1.cont, s1.cont, s1.cross
                for flag2 in s1.cont:
                    for s2 in d.suffixes.get(flag2, ()):
                        f2 = _apply(s2, f1, d.full_strip)
                        if f2 is not None:
                            yield f2, s2.cont, s1.cont | s2.cont, s1.cross and s2.cross

    def circumfix_ok(a, b):
        if d.circumfix is None:
            return True
        return (d.circumfix in a) == (d.circumfix in b)

    for form, outer, cont, cross in suffixed(root, flags):
        if cont & bad:
            continue
        if keep(form) and d.need_affix not in outer and circumfix_ok(cont, frozenset()):
            yield form, form == root
        # a prefix on the suffixed form: both in the entry's flags and both
        # cross products, or the prefix allowed by the suffix's continuation
        for pflag in flags | cont:
            for pfx in d.prefixes.get(pflag, ()):
                if pflag not in cont and not (pfx.cross and cross):
                    continue
                if pfx.cont & bad or not circumfix_ok(cont, pfx.cont):
                    continue
                if d.need_affix in outer and d.need_affix in pfx.cont:
                    continue
                pform = _apply(pfx, form, d.full_strip)
                if pform is not None and keep(pform):
                    yield pform, pform == root
    for pflag in flags:
        for pfx in d.prefixes.get(pflag, ()):
            if pfx.cont & bad:
                continue
            pform = _apply(pfx, root, d.full_strip)
            if pform is None:
                continue
            if keep(pform) and d.need_affix not in pfx.cont and circumfix_ok(pfx.cont, frozenset()):
                yield pform, pform == root
            # suffixes that only the prefix's continuation class allows
            for form, outer, cont, _ in suffixed(pform, pfx.cont - flags):
                if cont & bad or not circumfix_ok(cont, pfx.cont):
                    continue
                if d.need_affix in outer and d.need_affix in pfx.cont:
                    continue
                if keep(form):
                    yield form, form == root
