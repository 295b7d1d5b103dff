"""Cuts the fallback faces out of the extracted Debian font packages.

Each face keeps its script's blocks and every layout feature (Arabic joining,
Devanagari conjuncts need them). The CJK face keeps the kana, the Hangul of
KS X 1001, and the common ideographs: GB 2312 level 1, the Japanese jouyou
and jinmeiyou kanji and the most frequent traditional characters (Unihan).
"""
import bz2
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

UNIHAN = "/usr/share/unicode"
EMOJI_DATA = "/usr/share/unicode/emoji/emoji-data.txt"


def blocks(*ranges):
    cps = set()
    for lo, hi in ranges:
        cps.update(range(lo, hi + 1))
    return cps


def unihan(name, keep):
    cps = set()
    with bz2.open(os.path.join(UNIHAN, name), "rt", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("U+"):
                continue
            cp, field, value = line.rstrip("\n").split("\t", 2)
            if keep(field, value):
                cps.add(int(cp[2:], 16))
    return cps


def common_ideographs():
    cps = unihan("Unihan_OtherMappings.txt.bz2",
                 lambda f, v: f in ("kJoyoKanji", "kJinmeiyoKanji") or (f == "kGB0" and int(v[:2]) <= 55))
    cps |= unihan("Unihan_DictionaryLikeData.txt.bz2", lambda f, v: f == "kFrequency" and int(v) <= 3)
    return cps


def ks_hangul():
    out = set()
    for cp in range(0xAC00, 0xD7A4):
        b = chr(cp).encode("euc_kr")
        if len(b) == 2 and 0xB0 <= b[0] <= 0xC8:
            out.add(cp)
    return out


def emoji():
    cps = set()
    with open(EMOJI_DATA, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            points, prop = [p.strip() for p in line.split(";")]
            if prop != "Emoji_Presentation":
                continue
            lo, _, hi = points.partition("..")
            cps.update(range(int(lo, 16), int(hi or lo, 16) + 1))
    return cps


def cut(src, dst, unicodes):
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.hinting = False
    opts.notdef_outline = True
    opts.name_IDs = ["*"]
    font = TTFont(src, recalcTimestamp=False)
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=unicodes)
    sub.subset(font)
    font.save(dst)
    print(f"{os.path.basename(dst)}: {os.path.getsize(dst)} bytes")


def main(root, out):
    noto = os.path.join(root, "usr/share/fonts/truetype/noto")
    joiners = blocks((0x200C, 0x200F), (0x25CC, 0x25CC))
    cut(os.path.join(noto, "NotoSansArabic-Regular.ttf"), os.path.join(out, "NotoSansArabic-Regular.ttf"),
        blocks((0x0600, 0x06FF), (0x0750, 0x077F), (0x08A0, 0x08FF), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF)) | joiners)
    cut(os.path.join(noto, "NotoSansHebrew-Regular.ttf"), os.path.join(out, "NotoSansHebrew-Regular.ttf"),
        blocks((0x0590, 0x05FF), (0xFB1D, 0xFB4F)) | joiners)
    cut(os.path.join(noto, "NotoSansDevanagari-Regular.ttf"), os.path.join(out, "NotoSansDevanagari-Regular.ttf"),
        blocks((0x0900, 0x097F), (0xA8E0, 0xA8FF)) | joiners)
    cjk = blocks((0x3000, 0x30FF), (0x3130, 0x318F), (0x31F0, 0x31FF), (0xFF00, 0xFFEF))
    cut(os.path.join(root, "usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf"),
        os.path.join(out, "DroidSansFallback-Common.ttf"), cjk | common_ideographs() | ks_hangul())
    cut(os.path.join(root, "usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"),
        os.path.join(out, "Symbola-Emoji.ttf"), emoji())


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
