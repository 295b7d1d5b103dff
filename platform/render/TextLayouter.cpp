#include "platform/render/TextLayouter.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/Element.h"
#include "platform/Utf.h"

namespace platform {
namespace {

struct IconEntry {
    char32_t codePoint;
    std::optional<Color> color;
};
std::map<int, IconEntry>& Icons() {
    // 0: a coin (Material Icons "monetization_on"), drawn gold.
    static std::map<int, IconEntry> icons{{0, {U'\xE263', Color::FromHex("#F7B731")}}};
    return icons;
}

char32_t NextCodePoint(std::string_view s, size_t& i) {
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

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

struct Atom {
    enum class Kind { Word, Space, Break };
    Kind kind = Kind::Word;
    FontFace face = FontFace::Regular;
    float size = 0;
    std::string text;
    std::optional<Color> color;
    int link = -1;
    int firstChar = 0;
    int chars = 0;
    float width = 0;
    float x = 0;
};

struct Metrics {
    float ascent = 0, descent = 0, lineSkip = 0, height = 0;
};

class Measurer {
public:
    explicit Measurer(FontLibrary& fonts) : fonts_(fonts) {}
    Metrics Of(FontFace face, float size) {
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
    float Width(FontFace face, float size, const std::string& text) {
        int px = std::max(1, static_cast<int>(std::lround(size)));
        TTF_Font* f = fonts_.Get(face, px);
        if (!f) return size * 0.55f * text.size();
        int w = 0, h = 0;
        TTF_SizeUTF8(f, text.c_str(), &w, &h);
        return w * (size / px);
    }
    FontLibrary& fonts() { return fonts_; }

private:
    FontLibrary& fonts_;
};

// Splits parsed segments into words, spaces and breaks at the size multiplier k.
// The face a code point is drawn with: private-use code points go to the icon
// font when the Text names it; any glyph the face lacks falls back to it.
FontFace FaceFor(FontFace face, char32_t cp, bool iconsFirst, Measurer& m) {
    if (face == FontFace::Icons || cp < 0x2000) return face;
    bool privateUse = cp >= 0xE000 && cp <= 0xF8FF;
    if ((iconsFirst && privateUse) || !m.fonts().Has(face, cp))
        if (m.fonts().Has(FontFace::Icons, cp)) return FontFace::Icons;
    return face;
}

std::vector<Atom> MakeAtoms(const RichTextParser::Result& parsed, float k, bool iconsFirst, Measurer& m) {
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
            char32_t cp = NextCodePoint(t, i);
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
                char32_t next = NextCodePoint(t, j);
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
std::vector<Atom> SplitChars(const std::vector<Atom>& word, Measurer& m) {
    std::vector<Atom> out;
    for (auto& a : word) {
        size_t i = 0;
        int n = 0;
        while (i < a.text.size()) {
            size_t start = i;
            NextCodePoint(a.text, i);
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

struct Line {
    std::vector<Atom> atoms;
    float width = 0;
    FontFace emptyFace = FontFace::Regular;
    float emptySize = 0;
};

struct Placed {
    std::vector<Line> lines;
    bool overflow = false;
};

Placed BreakLines(const std::vector<Atom>& atoms, bool wrap, float maxWidth, float baseSize, FontFace baseFace,
                  Measurer& m) {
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

TextLayouter& TextLayouter::Shared() {
    static TextLayouter layouter(FontLibrary::Shared());
    return layouter;
}

void TextLayouter::SetInlineIcon(int index, char32_t codePoint, std::optional<Color> color) {
    Icons()[index] = {codePoint, color};
}

char32_t TextLayouter::InlineIcon(int index) {
    auto it = Icons().find(index);
    return it == Icons().end() ? U'\xE88E' : it->second.codePoint;  // "info" when unknown
}

std::optional<Color> TextLayouter::InlineIconColor(int index) {
    auto it = Icons().find(index);
    return it == Icons().end() ? std::nullopt : it->second.color;
}

const TextLayout& TextLayouter::Layout(const Text& text, const Rect& rect) {
    struct Params {
        float fontSize, lineSpacing, minFontSize, x, y, w, h;
        int alignment;
        bool bold, wrap, richText, autoSize;
    } p{text.fontSize, text.lineSpacing, text.minFontSize, rect.x, rect.y, rect.width, rect.height,
        static_cast<int>(text.alignment), text.bold, text.wrap, text.richText, text.autoSize};
    std::string key(reinterpret_cast<const char*>(&p), sizeof(p));
    key.append(text.iconFont);
    key.push_back('\x1f');
    key.append(text.text);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return *it->second.layout;
    }
    auto layout = std::make_unique<TextLayout>(Build(text, rect));
    if (cache_.size() >= kCacheEntries) {
        cache_.erase(lru_.back());
        lru_.pop_back();
    }
    lru_.push_front(key);
    auto& e = cache_[key];
    e.key = key;
    e.layout = std::move(layout);
    e.lru = lru_.begin();
    return *e.layout;
}

TextLayout TextLayouter::Build(const Text& text, const Rect& rect) {
    Measurer m(fonts_);
    auto parsed = RichTextParser::Parse(text.text, text.fontSize, text.bold, text.richText);
    FontFace baseFace = text.bold ? FontFace::Bold : FontFace::Regular;
    float base = std::max(text.fontSize, 1.0f);
    bool iconsFirst = RichTextParser::FaceForName(text.iconFont) == FontFace::Icons;

    struct Attempt {
        Placed placed;
        float height = 0, width = 0;
        std::vector<float> baselines;
        bool fits = true;
    };
    auto attempt = [&](float size) {
        Attempt a;
        float k = size / base;
        auto atoms = MakeAtoms(parsed, k, iconsFirst, m);
        a.placed = BreakLines(atoms, text.wrap, rect.width, size, baseFace, m);
        float y = 0;  // distance of the baseline below the block top
        for (size_t li = 0; li < a.placed.lines.size(); ++li) {
            auto& line = a.placed.lines[li];
            Metrics lm;
            if (line.atoms.empty()) {
                lm = m.Of(line.emptyFace, line.emptySize);
            } else {
                for (auto& at : line.atoms) {
                    Metrics am = m.Of(at.face, at.size);
                    lm.ascent = std::max(lm.ascent, am.ascent);
                    lm.descent = std::max(lm.descent, am.descent);
                    lm.lineSkip = std::max(lm.lineSkip, am.lineSkip);
                }
            }
            y += li == 0 ? lm.ascent : lm.lineSkip * text.lineSpacing;
            a.baselines.push_back(y);
            if (li + 1 == a.placed.lines.size()) a.height = y + lm.descent;
            a.width = std::max(a.width, line.width);
        }
        a.fits = !a.placed.overflow && a.height <= rect.height + 0.5f && a.width <= rect.width + 0.5f;
        return a;
    };

    float size = base;
    Attempt best = attempt(size);
    if (text.autoSize && !best.fits) {
        int lo = std::max(1, static_cast<int>(std::ceil(text.minFontSize)));
        int hi = static_cast<int>(std::floor(base)) - 1;
        Attempt found;
        bool any = false;
        float foundSize = static_cast<float>(lo);
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            Attempt a = attempt(static_cast<float>(mid));
            if (a.fits) {
                found = std::move(a);
                foundSize = static_cast<float>(mid);
                any = true;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = any ? foundSize : std::max(1.0f, text.minFontSize);
        best = any ? std::move(found) : attempt(size);
    }

    TextLayout out;
    out.fontSize = size;
    out.fits = best.fits;
    // Vertical placement of the block.
    int align = static_cast<int>(text.alignment);
    int row = align / 3, col = align % 3;
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + best.height / 2 : rect.y + best.height;
    bool first = true;
    for (size_t li = 0; li < best.placed.lines.size(); ++li) {
        auto& line = best.placed.lines[li];
        float lineX = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - line.width) / 2 : rect.xMax() - line.width;
        float baseline = top - best.baselines[li];
        std::map<int, Rect> linkRects;
        for (auto& at : line.atoms) {
            Metrics am = m.Of(at.face, at.size);
            Vector2 tl{lineX + at.x, baseline + am.ascent};
            if (at.link >= 0) {
                Rect r{tl.x, tl.y - am.height, at.width, am.height};
                auto [lit, inserted] = linkRects.emplace(at.link, r);
                if (!inserted) {
                    Rect& u = lit->second;
                    float x0 = std::min(u.x, r.x), y0 = std::min(u.y, r.y);
                    float x1 = std::max(u.xMax(), r.xMax()), y1 = std::max(u.yMax(), r.yMax());
                    u = {x0, y0, x1 - x0, y1 - y0};
                }
            }
            if (!out.runs.empty()) {
                auto& prev = out.runs.back();
                if (prev.face == at.face && prev.size == at.size && prev.color == at.color && prev.link == at.link &&
                    prev.firstChar + prev.charCount == at.firstChar && std::fabs(prev.topLeft.y - tl.y) < 0.01f &&
                    std::fabs(prev.topLeft.x + prev.width - tl.x) < 0.01f) {
                    prev.text += at.text;
                    prev.width += at.width;
                    prev.charCount += at.chars;
                    continue;
                }
            }
            TextLayout::Run run;
            run.face = at.face;
            run.size = at.size;
            run.text = at.text;
            run.topLeft = tl;
            run.width = at.width;
            run.height = am.height;
            run.color = at.color;
            run.link = at.link;
            run.firstChar = at.firstChar;
            run.charCount = at.chars;
            out.runs.push_back(std::move(run));
        }
        for (auto& [index, r] : linkRects) {
            if (out.links.size() < parsed.links.size()) out.links.resize(parsed.links.size());
            out.links[index].rects.push_back(r);
        }
    }
    for (size_t i = 0; i < out.links.size() && i < parsed.links.size(); ++i) out.links[i].id = parsed.links[i];
    for (auto& r : out.runs) {
        Rect box{r.topLeft.x, r.topLeft.y - r.height, r.width, r.height};
        if (first) {
            out.bounds = box;
            first = false;
        } else {
            float x0 = std::min(out.bounds.x, box.x), y0 = std::min(out.bounds.y, box.y);
            float x1 = std::max(out.bounds.xMax(), box.xMax()), y1 = std::max(out.bounds.yMax(), box.yMax());
            out.bounds = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    int chars = 0;
    for (auto& seg : parsed.segments) {
        if (seg.kind == RichTextParser::Segment::Kind::Icon) ++chars;
        else if (seg.kind == RichTextParser::Segment::Kind::Break) chars += seg.text.empty() ? 0 : 1;
        else {
            size_t i = 0;
            while (i < seg.text.size()) {
                NextCodePoint(seg.text, i);
                ++chars;
            }
        }
    }
    out.characterCount = chars;
    return out;
}

std::optional<std::string> TextLayouter::LinkAt(const Text& text, Vector2 canvasPoint) {
    Element* e = text.elementPtr();
    if (!e) return std::nullopt;
    Rect r = e->rect();
    Vector2 local = e->LocalToWorld().Inverse().Apply(canvasPoint);
    const auto& layout = Layout(text, r);
    if (auto* id = layout.LinkAt(local)) return *id;
    return std::nullopt;
}

}  // namespace platform
