"""The seven languages: pinned sources and keyboard layouts.

Package versions are pinned: the build refuses to run when the installed
Debian package differs (see tools/README.md for how to move a pin).
"""

from dataclasses import dataclass, field

HUNSPELL = "/usr/share/hunspell/"
DICT = "/usr/share/dict/"


@dataclass
class Source:
    package: str
    version: str
    licence: str          # SPDX-style identifier(s) as the package states them
    copyright: str
    files: list           # paths read from the package


@dataclass
class Language:
    code: str
    culture: str
    name: str
    hunspell: str         # base name of the .aff/.dic pair
    frequency: str        # file under the frequency folder
    keyboard: list        # rows of keys
    sources: list
    word_lists: list = field(default_factory=list)   # plain /usr/share/dict lists


def _rows(*rows):
    return [row.split() for row in rows]


LANGUAGES = [
    Language(
        "en", "en-US", "English", "en_US", "en_50k.txt",
        _rows("Q W E R T Y U I O P",
              "A S D F G H J K L",
              "{ENTER} Z X C V B N M {DELETE}"),
        [Source("hunspell-en-us", "1:2020.12.07-2",
                "SCOWL permissive licence (see LICENSES/SCOWL.txt)",
                "Kevin Atkinson and the SCOWL contributors",
                [HUNSPELL + "en_US.aff", HUNSPELL + "en_US.dic"]),
         Source("wamerican-huge", "2020.12.07-2",
                "SCOWL permissive licence (see LICENSES/SCOWL.txt)",
                "Kevin Atkinson and the SCOWL contributors",
                [DICT + "american-english-huge"]),
         Source("wordnet-base", "1:3.0-37",
                "WordNet 3.0 licence (see LICENSES/WordNet.txt)",
                "Princeton University",
                ["/usr/share/wordnet/noun.exc", "/usr/share/wordnet/verb.exc",
                 "/usr/share/wordnet/adj.exc"])],
        word_lists=[DICT + "american-english-huge"]),
    Language(
        "tr", "tr-TR", "Turkish", "tr_TR", "tr_50k.txt",
        # Turkish Q layout without Q, W and X: no Turkish word uses them.
        _rows("E R T Y U I O P Ğ Ü",
              "A S D F G H J K L Ş İ",
              "{ENTER} Z C V B N M Ö Ç {DELETE}"),
        [Source("hunspell-tr", "1:7.5.0-1", "MPL-2.0", "Harun Reşit Zafer",
                [HUNSPELL + "tr_TR.aff", HUNSPELL + "tr_TR.dic"])]),
    Language(
        "es", "es-ES", "Spanish", "es_ES", "es_50k.txt",
        _rows("Q W E R T Y U I O P",
              "A S D F G H J K L Ñ",
              "{ENTER} Z X C V B N M {DELETE}"),
        [Source("hunspell-es", "1:7.5.0-1", "GPL-3+ or LGPL-3+ or MPL-1.1+",
                "Santiago Bosio",
                [HUNSPELL + "es_ES.aff", HUNSPELL + "es_ES.dic"])]),
    Language(
        "de", "de-DE", "German", "de_DE", "de_50k.txt",
        _rows("Q W E R T Z U I O P Ü",
              "A S D F G H J K L Ö Ä",
              "{ENTER} Y X C V B N M {DELETE}"),
        [Source("hunspell-de-de", "20161207-11", "GPL-2+ (GPLv2, GPLv3)",
                "Björn Jacke (igerman98)",
                [HUNSPELL + "de_DE.aff", HUNSPELL + "de_DE.dic"])]),
    Language(
        "fr", "fr-FR", "French", "fr", "fr_50k.txt",
        _rows("A Z E R T Y U I O P",
              "Q S D F G H J K L M",
              "{ENTER} W X C V B N {DELETE}"),
        [Source("hunspell-fr-classical", "1:7.0-1", "MPL-2.0",
                "2007-2018 Dicollecte contributors (Dictionnaires Français Dicollecte)",
                [HUNSPELL + "fr.aff", HUNSPELL + "fr.dic"])]),
    Language(
        "it", "it-IT", "Italian", "it_IT", "it_50k.txt",
        _rows("Q W E R T Y U I O P",
              "A S D F G H J K L",
              "{ENTER} Z X C V B N M {DELETE}"),
        [Source("hunspell-it", "1:7.5.0-1", "GPL-3",
                "LibreItalia (Marina Latini) and earlier contributors",
                [HUNSPELL + "it_IT.aff", HUNSPELL + "it_IT.dic"])]),
    Language(
        "pt", "pt-BR", "Portuguese (Brazil)", "pt_BR", "pt_br_50k.txt",
        _rows("Q W E R T Y U I O P",
              "A S D F G H J K L",
              "{ENTER} Z X C V B N M {DELETE}"),
        [Source("hunspell-pt-br", "1:7.5.0-1", "LGPL-3 or MPL",
                "Raimundo Santos Moura (VERO project)",
                [HUNSPELL + "pt_BR.aff", HUNSPELL + "pt_BR.dic"])]),
]

CODES = [lang.code for lang in LANGUAGES]

# The frequency lists are pinned by content.
FREQUENCY_SHA256 = {
    "en_50k.txt": "5351ff405b1126ef555791dd4d9798a48e3e9a501a9fc481a9da957752cfb458",
    "tr_50k.txt": "480192844e7fdfe9591bbf0b9cfbb96ed5751cfbba7024fd45d8cb7508e07d5c",
    "es_50k.txt": "dcff3ad4316192f4dc4ff7d26e637c6ff314ef1ca0f3f720c5649018a71056c0",
    "de_50k.txt": "d9e50546fd7e8b6fe6542a2b33c51d1331092b2a3916ec09f80d97856068705b",
    "fr_50k.txt": "f81f7c570b6433764da99aa30f4dfb08d81c5926301377b709af23a13b1f9596",
    "it_50k.txt": "bb96cdcb56d28342c1e909db6b2525448b7767136b7e86a2ccc649a1be66fc19",
    "pt_br_50k.txt": "a61d6f2ede97c5daad5fb3907b72a228f0aff12668be6d24da590d20804fa611",
}
