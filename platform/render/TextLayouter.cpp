#include "platform/render/TextLayouter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Element.h"
#include "platform/render/TextLineBreaker.h"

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

// A letter of a left-to-right script (digits, signs and symbols are neutral).
bool StrongLeftToRight(char32_t cp) {
    if (cp < 0x80) return (cp | 0x20) >= 'a' && (cp | 0x20) <= 'z';
    return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && !(cp >= 0x2000 && cp <= 0x2BFF) && cp < 0x1F000;
}

// A line reads right to left when its first letter is of a right-to-left
// script: its words and runs are then placed from the right (each run of
// such a script is shaped right to left by its face).
bool RightToLeft(const TextLineBreaker::Line& line) {
    for (auto& at : line.atoms) {
        if (at.kind != TextLineBreaker::Atom::Kind::Word) continue;
        if (FontLibrary::RightToLeft(at.face)) return true;
        size_t i = 0;
        while (i < at.text.size())
            if (StrongLeftToRight(TextLineBreaker::NextCodePoint(at.text, i))) return false;
    }
    return false;
}

// The atoms of a right-to-left line in their drawn places: each is mirrored
// from the right. A word of a left-to-right face is cut first into its runs
// of letters and digits (which keep their own order, "99") and its single
// signs ("_", "."), so "محمد_7" shows as "7_محمد".
std::vector<TextLineBreaker::Atom> RightToLeftPlaces(const TextLineBreaker::Line& line, TextLineBreaker& m) {
    std::vector<TextLineBreaker::Atom> out;
    for (const auto& at : line.atoms) {
        if (at.kind != TextLineBreaker::Atom::Kind::Word || FontLibrary::RightToLeft(at.face) ||
            at.face == FontFace::Icons) {
            out.push_back(at);
            continue;
        }
        float x = at.x;
        int index = at.firstChar;
        size_t i = 0;
        while (i < at.text.size()) {
            const size_t start = i;
            const char32_t first = TextLineBreaker::NextCodePoint(at.text, i);
            const bool sign = !StrongLeftToRight(first) && !(first >= U'0' && first <= U'9');
            int chars = 1;
            while (!sign && i < at.text.size()) {
                size_t j = i;
                const char32_t next = TextLineBreaker::NextCodePoint(at.text, j);
                if (!StrongLeftToRight(next) && !(next >= U'0' && next <= U'9')) break;
                i = j;
                ++chars;
            }
            TextLineBreaker::Atom piece = at;
            piece.text.assign(at.text, start, i - start);
            piece.firstChar = index;
            piece.chars = chars;
            piece.width = start == 0 && i == at.text.size() ? at.width : m.Width(at.face, at.size, piece.text);
            piece.x = x;
            x += piece.width;
            index += chars;
            out.push_back(std::move(piece));
        }
    }
    for (auto& at : out) at.x = line.width - at.x - at.width;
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
        int alignment, maxLines;
        bool bold, wrap, richText, autoSize;
    } p{text.fontSize, text.lineSpacing, text.minFontSize, rect.x, rect.y, rect.width, rect.height,
        static_cast<int>(text.alignment), text.autoSize ? text.maxLines : 0, text.bold, text.wrap, text.richText,
        text.autoSize};
    // Built in a kept buffer: a cached layout is found without allocating.
    key_.assign(reinterpret_cast<const char*>(&p), sizeof(p));
    key_.append(text.iconFont);
    key_.push_back('\x1f');
    key_.append(text.text);
    auto it = cache_.find(key_);
    if (it != cache_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return *it->second.layout;
    }
    std::string key = key_;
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
    TextLineBreaker m(fonts_);
    auto parsed = RichTextParser::Parse(text.text, text.fontSize, text.bold, text.richText);
    FontFace baseFace = text.bold ? FontFace::Bold : FontFace::Regular;
    float base = std::max(text.fontSize, 1.0f);
    bool iconsFirst = RichTextParser::FaceForName(text.iconFont) == FontFace::Icons;

    struct Attempt {
        TextLineBreaker::Placed placed;
        float height = 0, width = 0;
        std::vector<float> baselines;
        bool fits = true;
    };
    auto attempt = [&](float size) {
        Attempt a;
        float k = size / base;
        auto atoms = m.Atoms(parsed, k, iconsFirst);
        a.placed = m.Break(atoms, text.wrap, rect.width, size, baseFace);
        float y = 0;  // distance of the baseline below the block top
        for (size_t li = 0; li < a.placed.lines.size(); ++li) {
            auto& line = a.placed.lines[li];
            TextLineBreaker::Metrics lm;
            if (line.atoms.empty()) {
                lm = m.Of(line.emptyFace, line.emptySize);
            } else {
                for (auto& at : line.atoms) {
                    TextLineBreaker::Metrics am = m.Of(at.face, at.size);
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
        a.fits = !a.placed.overflow && a.height <= rect.height + 0.5f && a.width <= rect.width + 0.5f &&
                 (!text.autoSize || text.maxLines <= 0 || a.placed.lines.size() <= static_cast<size_t>(text.maxLines));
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
        std::vector<TextLineBreaker::Atom> mirrored;
        if (RightToLeft(line)) mirrored = RightToLeftPlaces(line, m);
        std::map<int, Rect> linkRects;
        for (auto& at : mirrored.empty() ? line.atoms : mirrored) {
            TextLineBreaker::Metrics am = m.Of(at.face, at.size);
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
            // Spaces are not drawn, and every word starts a run of its own at
            // its laid-out place: a long run rasterised at another pixel size
            // than it was measured at would drift into the space after it.
            if (at.kind == TextLineBreaker::Atom::Kind::Space) continue;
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
                TextLineBreaker::NextCodePoint(seg.text, i);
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
