"""Which dictionary entries are base forms: a singular noun, an adjective in
its base form, a verb in the language's dictionary form or a content adverb.

Several dictionaries list inflected forms as entries of their own (Spanish
"hemos", Italian "erano", German "wirst"), so being an entry is not enough.
`BaseForms.reason(word)` gives why a five-letter entry is not a base form,
or None when it is one. What decides, per language, is described in
tools/README.md; in short:

- the dictionary's morphology where it has any: French entries carry
  part-of-speech and number fields;
- its affix classes: an entry that another entry's affixes produce is a
  form of that entry (TENIA of TENER, WARTE of WARTEN), unless it inflects
  as a noun of its own (its own plural); an entry with no affix class at all
  is a closed form (pronouns, adverbs of place and time, irregular verb
  forms) in the dictionaries that give every noun, adjective and verb one;
- the language's plain rules where the dictionary lists forms as entries:
  Italian plurals and verb endings, Spanish and Portuguese plurals and verb
  endings, German verb forms in -t, Turkish verb roots and verb forms (the
  dictionary form of a Turkish verb is its infinitive in -mek/-mak).
"""

from wordlists import GERMAN_NOUN_FLAGS

# Dictionaries whose every noun, adjective and verb entry has affix classes,
# so an entry without any is a closed form. The Italian and French ones give
# invariable nouns (CITTA, TEMPO) no class.
CLOSED_WITHOUT_FLAGS = {"en", "es", "pt", "de", "tr"}

# Verb endings (form ending, infinitive ending) whose forms are not nouns
# in practice; checked against the dictionary's infinitives.
VERB_ENDINGS = {
    "es": [("ABA", "AR"), ("ABAN", "AR"), ("IA", "ER"), ("IA", "IR"), ("IAN", "ER"),
           ("IAN", "IR"), ("AMOS", "AR"), ("EMOS", "ER"), ("IMOS", "IR"), ("ARA", "AR"),
           ("ERA", "ER"), ("IRA", "IR"), ("ARE", "AR"), ("ERE", "ER"), ("IRE", "IR"),
           ("ASTE", "AR"), ("ISTE", "ER"), ("ISTE", "IR"), ("ANDO", "AR"), ("IENDO", "ER"),
           ("IENDO", "IR"), ("AN", "AR"), ("EN", "ER"), ("EN", "IR"), ("AS", "AR"),
           ("ES", "ER"), ("ES", "IR"), ("E", "AR"), ("O", "AR"), ("O", "ER"), ("O", "IR")],
    "pt": [("AVA", "AR"), ("AVAM", "AR"), ("IA", "ER"), ("IA", "IR"), ("IAM", "ER"),
           ("IAM", "IR"), ("AMOS", "AR"), ("EMOS", "ER"), ("IMOS", "IR"), ("OU", "AR"),
           ("EU", "ER"), ("IU", "IR"), ("EI", "AR"), ("AM", "AR"), ("EM", "ER"), ("EM", "IR"),
           ("AS", "AR"), ("ES", "ER"), ("ES", "IR"), ("ANDO", "AR"), ("ENDO", "ER"),
           ("INDO", "IR"), ("ASSE", "AR"), ("ESSE", "ER"), ("ISSE", "IR"), ("ARA", "AR"),
           ("ERA", "ER"), ("IRA", "IR"), ("E", "AR"), ("O", "AR"), ("O", "ER"), ("O", "IR")],
    "it": [("AVA", "ARE"), ("AVO", "ARE"), ("AVI", "ARE"), ("EVA", "ERE"), ("EVO", "ERE"),
           ("EVI", "ERE"), ("IVA", "IRE"), ("IVO", "IRE"), ("IVI", "IRE"), ("ANO", "ARE"),
           ("ONO", "ERE"), ("ONO", "IRE"), ("ATO", "ARE"), ("ATA", "ARE"), ("ATI", "ARE"),
           ("ATE", "ARE"), ("UTO", "ERE"), ("UTA", "ERE"), ("ITO", "IRE"), ("ITA", "IRE"),
           ("ETE", "ERE"), ("ITE", "IRE"), ("ERA", "ERE"), ("ERO", "ERE"), ("AI", "ARE"),
           ("EI", "ERE"), ("II", "IRE")],
}

# Italian plurals: (plural ending, singular ending).
ITALIAN_PLURALS = [("CHI", "CO"), ("GHI", "GO"), ("CHE", "CA"), ("GHE", "GA"),
                   ("CE", "CIA"), ("GE", "GIA"), ("GLI", "GLIE"),
                   ("I", "O"), ("I", "E"), ("E", "A")]
# Italian passato remoto in -se of verbs in -gere, -dere, -ndere, -rere
# (porse of porgere, scese of scendere, corse of correre).
ITALIAN_PAST_SE = ("GERE", "DERE", "NDERE", "RERE")
# A noun entry whose infinitive is used this many times more is a verb form
# that a rare noun of the dictionary happens to spell (Spanish SUFRA, NIEGO).
VERB_DOMINANCE = 3
# A Portuguese entry this many times more common in Spanish is a Spanish word.
SPANISH_DOMINANCE = 30
# Turkish letters and the Latin letters a keyboard without them types.
TURKISH_TWINS = {"C": "Ç", "Ç": "C", "G": "Ğ", "Ğ": "G", "I": "İ", "İ": "I",
                 "O": "Ö", "Ö": "O", "S": "Ş", "Ş": "S", "U": "Ü", "Ü": "U"}
# A Turkish word whose twin is used this many times more is a misspelling
# of it (TAKİM of TAKIM, SEKİL of ŞEKİL)...
TWIN_DOMINANCE = 10
# ... and when the dictionary gives the twin this many times as many affix
# classes, the entry is the misspelling alone, no word of its own.
TWIN_CLASSES = 4
# Real words whose twin is far more common (dürüm, the wrap, beside durum;
# saban, the plough, beside Şaban, the month): kept as guesses.
REAL_TWINS = frozenset({"DÜRÜM", "SABAN"})
# German verb classes of infinitives; past and subjunctive entries carry
# only the person endings (Z, V).
GERMAN_INFINITIVE_FLAGS = frozenset("IXWD")

TURKISH_INFINITIVE = ("MEK", "MAK")
# Turkish verb suffixes that make five-letter words of short roots: negative
# aorist, reported past, converb, imperatives, past, optative, negative.
TURKISH_VERB_SUFFIXES = [
    "MAZ", "MEZ", "MIŞ", "MİŞ", "MUŞ", "MÜŞ", "IP", "İP", "UP", "ÜP", "YIP", "YİP",
    "IN", "İN", "UN", "ÜN", "YIN", "YİN", "DI", "Dİ", "DU", "DÜ", "TI", "Tİ", "TU", "TÜ",
    "SIN", "SİN", "SUN", "SÜN", "SANA", "SENE", "MA", "ME", "ALIM", "ELİM", "AR", "ER",
    "IR", "İR", "UR", "ÜR", "ACAK", "ECEK", "IYOR", "İYOR", "UYOR", "ÜYOR", "DIM", "DİM",
    "DUM", "DÜM", "DIN", "DİN", "DUN", "DÜN", "TIM", "TİM", "TUM", "TÜM", "SAM", "SEM",
    "AN", "EN", "YAN", "YEN", "ASI", "ESİ", "MIŞ", "MİŞ",
]
# Turkish case, possessive and plural endings on a noun entry (ADAM-A, İŞ-LER,
# ŞANS-I, BEN-DE): the bare noun is the base form.
TURKISH_NOUN_SUFFIXES = [
    "LER", "LAR", "I", "İ", "U", "Ü", "SI", "Sİ", "SU", "SÜ", "YI", "Yİ", "YU", "YÜ",
    "A", "E", "YA", "YE", "DA", "DE", "TA", "TE", "DAN", "DEN", "TAN", "TEN",
    "IN", "İN", "UN", "ÜN", "NIN", "NİN", "IM", "İM", "UM", "ÜM",
]

# English irregular forms come from WordNet's exception lists (form -> base).
WORDNET_EXCEPTIONS = ["/usr/share/wordnet/" + f for f in ("noun.exc", "verb.exc", "adj.exc")]


def read_exceptions(paths):
    forms = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2 and parts[0].isalpha() and parts[0] != parts[1]:
                    forms.setdefault(parts[0].upper(), parts[1].upper())
    return forms


UMLAUT = {"Ä": "A", "Ö": "O", "Ü": "U"}


def without_umlaut(word):
    for i, c in enumerate(word):
        if c in UMLAUT:
            return word[:i] + UMLAUT[c] + word[i + 1:]
    return word


def plurals(word, code):
    """Plural spellings of a singular by the language's plain rules."""
    if code == "en":
        out = [word + "S", word + "ES"]
        if word.endswith("Y"):
            out.append(word[:-1] + "IES")
        return out
    if code in ("es", "fr"):
        out = [word + "S", word + "ES", word + "X"]
        if word.endswith("Z"):
            out.append(word[:-1] + "CES")
        return out
    if code == "pt":
        out = [word + "S", word + "ES"]
        if word.endswith("M"):
            out.append(word[:-1] + "NS")
        if word.endswith("L"):
            out.append(word[:-1] + "IS")
        if word.endswith("AO"):
            out += [word[:-2] + "OES", word[:-2] + "AES"]
        return out
    if code == "it":
        stem, last = word[:-1], word[-1]
        out = {"O": [stem + "I"], "A": [stem + "E", stem + "I"], "E": [stem + "I"]}.get(last, [])
        if word.endswith(("CO", "GO")):
            out.append(word[:-1] + "HI")
        if word.endswith(("CA", "GA")):
            out.append(word[:-1] + "HE")
        return out
    if code == "de":
        return [word + s for s in ("E", "EN", "N", "ER", "S", "NEN")]
    if code == "tr":
        return [word + "LER", word + "LAR"]
    return []


def italian_full_forms(word):
    """The full words an Italian short form in -l, -r, -n, -m may cut."""
    if word[-1] not in "LRNM":
        return []
    return [word + "E", word + "O", word + word[-1] + "O", word + word[-1] + "E"]


def italian_singulars(word):
    """The singulars an Italian plural may come from (plain rules and the
    foreign -s)."""
    out = [word[:-len(p)] + s for p, s in ITALIAN_PLURALS if word.endswith(p)]
    return out + [word[:-1]] if word.endswith("S") else out


def turkish_twins(word):
    """The spellings that differ from `word` only in Ç/C, Ğ/G, I/İ, Ö/O,
    Ş/S and Ü/U."""
    spellings = [""]
    for c in word:
        spellings = [s + v for s in spellings for v in (c, TURKISH_TWINS.get(c)) if v]
    return [s for s in spellings if s != word]


class BaseForms:
    def __init__(self, code, collected, names=frozenset(), spanish=None):
        """`names`: lower-case words other word lists know only as names
        (German); `spanish`: the Spanish frequencies (Portuguese)."""
        self.code = code
        self.c = collected
        self.names = names
        self.spanish = spanish
        self.verb_roots = set()
        self.irregular = read_exceptions(WORDNET_EXCEPTIONS) if code == "en" else {}
        if code == "tr":
            # the dictionary lists infinitives as entries (bekle, beklemek)
            words = collected.entry_words
            self.verb_roots = {root for root in words if len(root) <= 5
                               and any(root + inf in words for inf in TURKISH_INFINITIVE)}

    def nominal(self, word):
        """Inflects as a noun or adjective of its own: its plural is one of
        its own forms or an entry of the dictionary. German capitalises its
        nouns and marks its adjectives, which says it more surely."""
        if self.code == "de":
            return any(e.word[0].isupper() or "A" in e.flags
                       for e in self.c.entries.get(word, ()))
        forms = self.c.paradigms.get(word, set())
        return any(p in forms or p in self.c.entry_words for p in plurals(word, self.code))

    def reason(self, word, count):
        """`count(word)` gives a folded word's uses in the frequency list."""
        entries = self.c.entries.get(word, [])
        if not entries:
            return "not a dictionary entry"
        code = self.code
        if code == "fr":
            why = self._french(word, entries)
            if why:
                return why
        if code == "tr":
            twin = self._more_common_twin(word, count)
            if twin:
                return f"misspelling of {twin}"
        if code == "de":
            why = self._german_entry(word, entries)
            if why:
                return why
        if code == "pt" and self.spanish is not None \
                and self.spanish.share(word) >= SPANISH_DOMINANCE * max(count(word), 1e-12) \
                and self.spanish.share(word) > 0:
            return "a Spanish word"
        if word in self.irregular:
            return f"irregular form of {self.irregular[word]}"
        if code == "en" and word.endswith("MEN") and word[:-3] + "MAN" in self.c.entry_words:
            return f"plural of {word[:-3]}MAN"
        if code in CLOSED_WITHOUT_FLAGS and not any(e.flags for e in entries):
            return "closed form (the dictionary gives it no affix class)"
        sources = self.c.source_entries(word, code)
        # a form of another five-letter entry that is used more (TENIA of
        # TENER, BUENA of BUENO); a rarer one is a homograph (PLAYA, PLAYO)
        bases = sorted(s for s in sources if len(s) == 5 and s in self.c.entries
                       and count(s) >= count(word))
        if bases:
            return f"a form of {bases[0]}"
        if code == "de" and self._german_verb(word, entries):
            return None
        nominal = self.nominal(word)
        if sources and not nominal:
            return f"a form of {sorted(sources)[0]}"
        if code in ("es", "pt"):
            verbs = sorted(s for s in sources if s.endswith(("AR", "ER", "IR"))
                           and count(s) >= VERB_DOMINANCE * count(word))
            if verbs:
                return f"verb form of {verbs[0]} (its noun is rare)"
        if code == "tr":
            return self._turkish(word)
        if code in ("es", "pt", "it") and word.endswith("A"):
            base = word[:-1] + "O"
            if base in self.c.entries and count(base) >= count(word):
                return f"feminine of {base}"
        if code == "de":
            why = self._german(word, entries, count)
            if why:
                return why
        if code == "it":
            why = self._italian(word, entries, count)
            if why:
                return why
        if code in ("es", "pt") and word.endswith("S") and not nominal:
            for base in (word[:-1], word[:-2]):
                if base in self.c.entry_words:
                    return f"plural of {base}"
        if code in VERB_ENDINGS and not (nominal and code != "it"):
            for ending, infinitive in VERB_ENDINGS[code]:
                stem = word[:-len(ending)]
                if word.endswith(ending) and len(stem) >= 1 \
                        and stem + infinitive in self.c.entry_words:
                    if code != "it" or len(ending) > 1:
                        return f"verb form of {stem + infinitive}"
        return None

    def _italian(self, word, entries, count):
        if any(e.word.endswith(("à", "ò")) for e in entries) and word.endswith(("RA", "RO")) \
                or word.endswith(("RAI", "REI")):
            return "future or conditional form"
        if word.endswith(("NGO", "NGA")) and (word[:-3] + "NERE" in self.c.entry_words
                                              or word[:-3] + "NIRE" in self.c.entry_words):
            return "verb form in -ngo/-nga"
        for plural, singular in ITALIAN_PLURALS:
            if word.endswith(plural):
                base = word[:-len(plural)] + singular
                # the singular must be a noun in use: STARE is no plural of
                # the future form STARA (starà)
                spelled = self.c.entries.get(base, ())
                # a longer singular (GOCCIA, MOGLIE) the dictionary may not
                # list: then it must be used more than the plural
                known = base in self.c.accepted or len(base) > 5 and (
                    base in self.c.entry_words or count(base) >= count(word))
                if base != word and known and 10 * count(base) >= count(word) \
                        and not (spelled and all(e.word.endswith(("à", "ò", "è", "ì", "ù"))
                                                 for e in spelled)):
                    return f"plural of {base}"
        # Italian plurals never add -s: PESOS, BLUES are foreign plurals
        if word.endswith("S") and (word[:-1] in self.c.entry_words
                                   or count(word[:-1]) >= count(word)):
            return f"foreign plural of {word[:-1]}"
        if word.endswith("SE"):
            for ending in ITALIAN_PAST_SE:
                if word[:-2] + ending in self.c.entry_words:
                    return f"past form of {word[:-2] + ending}"
        # poetic short forms: UCCEL of uccello, DOLOR of dolore
        for full in italian_full_forms(word):
            if count(full) >= count(word):
                return f"short form of {full}"
        return None

    def _more_common_twin(self, word, count):
        """The twin used TWIN_DOMINANCE times as much in each voice: a
        count function with `voices` (levels.uses) gives them apart."""
        voices = getattr(count, "voices", lambda w: (count(w),))
        mine = voices(word)
        twins = [t for t in turkish_twins(word) if t in self.c.accepted
                 and all(a >= TWIN_DOMINANCE * b for a, b in zip(voices(t), mine))]
        return max(twins, key=count) if twins else None

    def misspelled_entries(self, count):
        """Turkish five-letter entries that only misspell a far more common
        twin entry: the twin is used TWIN_DOMINANCE times as much and has
        TWIN_CLASSES times as many affix classes."""
        found = set()
        for word, entries in self.c.entries.items():
            if word in REAL_TWINS:
                continue
            twin = self._more_common_twin(word, count)
            if twin and twin in self.c.entries:
                classes = max(len(e.flags) for e in entries)
                if max(len(e.flags) for e in self.c.entries[twin]) >= TWIN_CLASSES * max(classes, 1):
                    found.add(word)
        return found

    def _german_entry(self, word, entries):
        """Entries that are no base form by their classes: a strong verb's
        past or subjunctive (GINGE, BLIEB) carries only the person endings;
        a capitalised entry with no plural, female or compound class that
        other word lists know only as a name is a place or person (TRIER)."""
        lower = [e for e in entries if e.word[0].islower()]
        capital = [e for e in entries if e.word[0].isupper()]
        if lower and not capital and all("Z" in e.flags and not e.flags & GERMAN_INFINITIVE_FLAGS
                                         for e in lower):
            return "past or subjunctive of a strong verb"
        if capital and not any(e.flags & GERMAN_NOUN_FLAGS for e in capital) \
                and word.lower() in self.names:
            return "a name"
        return None

    def _german(self, word, entries, count):
        capital = any(e.word[0].isupper() for e in entries)
        # umlaut plurals (HÄNDE, PLÄNE, VÄTER) of a noun entry
        # (umlaut alone only in nouns in -el, -en, -er); the singular must be
        # in use (WÜSTE is no plural of Wust)
        # A noun with the genitive -s (TÄTER, DÖNER, RÖMER) is a singular.
        plain = without_umlaut(word)
        singular = any("S" in e.flags for e in entries if e.word[0].isupper())
        if plain != word and not singular:
            bases = [plain] if word.endswith(("EL", "EN", "ER")) else []
            bases += [plain[:-2]] if word.endswith("ER") else \
                [plain[:-1]] if word.endswith("E") else []
            for base in bases:
                if base in self.c.capitalised and 4 * count(base) >= count(word):
                    return f"plural of {base}"
        # comparatives (NÄHER, ÄLTER) of an adjective entry
        if word.endswith("ER") and not capital:
            for base in (plain[:-2], plain[:-1], word[:-2], word[:-1]):
                if base in self.c.entry_words:
                    return f"comparative of {base}"
        # verb forms in -t that are no adjective and no noun (SIEHT, LÄUFT, MUSST)
        if word.endswith("T") and not capital \
                and not any(e.flags & set("ACU") for e in entries):
            return "verb form in -t"
        return None

    def _german_verb(self, word, entries):
        """An infinitive: a lower-case entry whose forms hold the verb's
        present forms (SAGEN: sagt, sagst), also when a noun's plural is
        spelled the same (Sagen)."""
        if not word.endswith("N") or not any(e.word[0].islower() for e in entries):
            return False
        stem = word[:-2] if word.endswith("EN") else word[:-1]
        forms = self.c.paradigms.get(word, set())
        return stem + "T" in forms and stem + "ST" in forms or stem + "ET" in forms

    def _french(self, word, entries):
        content = [e for e in entries
                   if any(p in e.morph for p in ("po:nom", "po:adj", "po:v", "po:adv"))
                   and "po:mg" not in e.morph and "is:pl" not in e.morph]
        if not content:
            return "no singular content entry (function word, plural or name)"
        # past participles used as adjectives (PERDU, VENDU, SAUVE, AMENE)
        # that are no noun of their own
        if not any("po:nom" in e.morph for e in content) and word[-1] in "EUIST":
            stem = word[:-1]
            for infinitive in (stem + "ER", stem + "RE", stem + "IR", word + "R", word + "RE"):
                if infinitive in self.c.entry_words:
                    return f"participle of {infinitive}"
        return None

    def _turkish(self, word):
        if word in self.verb_roots:
            return "verb root (the dictionary form is the infinitive)"
        for suffix in TURKISH_VERB_SUFFIXES:
            root = word[:-len(suffix)]
            if word.endswith(suffix) and root in self.verb_roots:
                return f"verb form of {root}"
        for suffix in TURKISH_NOUN_SUFFIXES:
            root = word[:-len(suffix)]
            if word.endswith(suffix) and len(root) >= 2 and root in self.c.entry_words \
                    and root not in self.verb_roots:
                return f"inflected form of {root}"
        return None
