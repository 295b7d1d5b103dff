#include "platform/render/TextLineBreaker.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/Utf.h"
#include "platform/render/TextLayouter.h"

namespace platform {

char32_t TextLineBreaker::NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

namespace {

using Atom = TextLineBreaker::Atom;
using Line = TextLineBreaker::Line;
using Placed = TextLineBreaker::Placed;

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// The face a code point is drawn with: private-use code points go to the icon
// font when the Text names it; any glyph the face lacks falls back to the
// icon font or to the face of its script. Latin, Greek and Cyrillic are the
// text faces' own.
FontFace FaceFor(FontFace face, char32_t cp, bool iconsFirst, TextLineBreaker& m) {
    if (face == FontFace::Icons || cp < 0x0530) return face;
    bool privateUse = cp >= 0xE000 && cp <= 0xF8FF;
    if (iconsFirst && privateUse && m.fonts().Has(FontFace::Icons, cp)) return FontFace::Icons;
    return m.fonts().FallbackFor(face, cp);
}

// Splits parsed segments into words, spaces and breaks at the size multiplier k.
std::vector<Atom> MakeAtoms(const RichTextParser::Result& parsed, float k, bool iconsFirst, TextLineBreaker& m) {
    std::vector<Atom> atoms;
    int charIndex = 0;
    for (auto& seg : parsed.segments) {
        float size = seg.style.size * k;
        if (seg.kind == RichTextParser::Segment::Kind::Break) {
            Atom a;
            a.kind = Atom::Kind::Break;
            a.size = size;
            a.face = seg.style.face;
            a.firstChar = charIndex;
            a.chars = seg.text.empty() ? 0 : 1;
            charIndex += a.chars;
            atoms.push_back(std::move(a));
            continue;
        }
        if (seg.kind == RichTextParser::Segment::Kind::Icon) {
            Atom a;
            a.face = FontFace::Icons;
            a.size = size;
            Utf::AppendUtf8(a.text, TextLayouter::InlineIcon(seg.icon));
            a.color = TextLayouter::InlineIconColor(seg.icon);
            if (!a.color) a.color = seg.style.color;
            a.link = seg.style.link;
            a.firstChar = charIndex++;
            a.chars = 1;
            atoms.push_back(std::move(a));
            continue;
        }
        const std::string& t = seg.text;
        size_t i = 0;
        while (i < t.size()) {
            size_t start = i;
            char32_t cp = TextLineBreaker::NextCodePoint(t, i);
            Atom a;
            a.kind = IsSpace(cp) ? Atom::Kind::Space : Atom::Kind::Word;
            a.face = a.kind == Atom::Kind::Word ? FaceFor(seg.style.face, cp, iconsFirst, m) : seg.style.face;
            a.size = size;
            a.color = seg.style.color;
            a.link = seg.style.link;
            a.firstChar = charIndex++;
            a.chars = 1;
            a.text.assign(t, start, i - start);
            // Extend while the class and face stay the same.
            while (i < t.size()) {
                size_t j = i;
                char32_t next = TextLineBreaker::NextCodePoint(t, j);
                bool space = IsSpace(next);
                if (space != (a.kind == Atom::Kind::Space)) break;
                FontFace face = space ? seg.style.face : FaceFor(seg.style.face, next, iconsFirst, m);
                if (face != a.face) break;
                a.text.append(t, i, j - i);
                ++a.chars;
                ++charIndex;
                i = j;
            }
            atoms.push_back(std::move(a));
        }
    }
    for (auto& a : atoms)
        if (a.kind != Atom::Kind::Break) a.width = m.Width(a.face, a.size, a.text);
    return atoms;
}

// One atom per code point (a word too long for a line is broken anywhere).
std::vector<Atom> SplitChars(const std::vector<Atom>& word, TextLineBreaker& m) {
    std::vector<Atom> out;
    for (auto& a : word) {
        size_t i = 0;
        int n = 0;
        while (i < a.text.size()) {
            size_t start = i;
            TextLineBreaker::NextCodePoint(a.text, i);
            Atom c = a;
            c.text.assign(a.text, start, i - start);
            c.firstChar = a.firstChar + n++;
            c.chars = 1;
            c.width = m.Width(c.face, c.size, c.text);
            out.push_back(std::move(c));
        }
    }
    return out;
}



Placed BreakLines(const std::vector<Atom>& atoms, bool wrap, float maxWidth, float baseSize, FontFace baseFace,
                  TextLineBreaker& m) {
    Placed out;
    Line current;
    current.emptySize = baseSize;
    current.emptyFace = baseFace;
    float x = 0;
    bool wrapped = false;
    const float eps = 0.01f;
    auto endLine = [&](bool byWrap) {
        while (!current.atoms.empty() && current.atoms.back().kind == Atom::Kind::Space) current.atoms.pop_back();
        current.width = current.atoms.empty() ? 0 : current.atoms.back().x + current.atoms.back().width;
        Line next;
        next.emptySize = current.atoms.empty() ? current.emptySize : current.atoms.back().size;
        next.emptyFace = current.emptyFace;
        out.lines.push_back(std::move(current));
        current = std::move(next);
        x = 0;
        wrapped = byWrap;
    };
    auto place = [&](const Atom& a) {
        Atom p = a;
        p.x = x;
        x += a.width;
        current.atoms.push_back(std::move(p));
    };
    size_t i = 0;
    while (i < atoms.size()) {
        const Atom& a = atoms[i];
        if (a.kind == Atom::Kind::Break) {
            current.emptySize = a.size;
            endLine(false);
            ++i;
            continue;
        }
        if (a.kind == Atom::Kind::Space) {
            if (!(wrapped && current.atoms.empty())) place(a);
            ++i;
            continue;
        }
        std::vector<Atom> word;
        float w = 0;
        while (i < atoms.size() && atoms[i].kind == Atom::Kind::Word) {
            w += atoms[i].width;
            word.push_back(atoms[i++]);
        }
        if (wrap && maxWidth > 0 && x > 0 && x + w > maxWidth + eps) endLine(true);
        if (wrap && maxWidth > 0 && w > maxWidth + eps) {
            out.overflow = true;
            for (auto& c : SplitChars(word, m)) {
                if (x > 0 && x + c.width > maxWidth + eps) endLine(true);
                place(c);
            }
            continue;
        }
        for (auto& c : word) place(c);
    }
    endLine(false);
    return out;
}

}  // namespace

TextLineBreaker::Metrics TextLineBreaker::Of(FontFace face, float size) {
    Metrics m;
    int px = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* f = fonts_.Get(face, px);
    float k = size / px;
    if (!f) {
        m.ascent = size * 0.8f, m.descent = size * 0.2f, m.lineSkip = m.height = size * 1.2f;
        return m;
    }
    m.ascent = TTF_FontAscent(f) * k;
    m.descent = -TTF_FontDescent(f) * k;
    m.height = TTF_FontHeight(f) * k;
    m.lineSkip = TTF_FontLineSkip(f) * k;
    return m;
}

float TextLineBreaker::Width(FontFace face, float size, const std::string& text) {
    int px = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* f = fonts_.Get(face, px);
    if (!f) return size * 0.55f * text.size();
    int w = 0, h = 0;
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w * (size / px);
}

std::vector<TextLineBreaker::Atom> TextLineBreaker::Atoms(const RichTextParser::Result& parsed, float k, bool iconsFirst) {
    return MakeAtoms(parsed, k, iconsFirst, *this);
}

TextLineBreaker::Placed TextLineBreaker::Break(const std::vector<Atom>& atoms, bool wrap, float maxWidth, float baseSize,
                                               FontFace baseFace) {
    return BreakLines(atoms, wrap, maxWidth, baseSize, baseFace, *this);
}

}  // namespace platform
