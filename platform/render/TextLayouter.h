#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Text.h"

namespace platform {

// Lays out Text components: rich-text runs, word wrapping inside the
// element's rectangle, nine-way alignment, line spacing, shrinking to fit,
// inline icons and link areas. Layouts are measured in layout units (the
// same on every target size) and kept in a bounded cache keyed by what
// shapes them, so colour or reveal changes never re-measure.
class TextLayouter {
public:
    static constexpr size_t kCacheEntries = 1024;

    explicit TextLayouter(FontLibrary& fonts) : fonts_(fonts) {}
    static TextLayouter& Shared();

    const TextLayout& Layout(const Text& text, const Rect& rect);
    // The id of the <link> under `canvasPoint` in a shown Text, if any.
    std::optional<std::string> LinkAt(const Text& text, Vector2 canvasPoint);

    // <sprite=N> draws this code point of the icon font (default: 0 = a coin).
    static void SetInlineIcon(int index, char32_t codePoint, std::optional<Color> color = std::nullopt);
    static char32_t InlineIcon(int index);
    static std::optional<Color> InlineIconColor(int index);

    FontLibrary& fonts() { return fonts_; }

private:
    struct Entry {
        std::string key;
        std::unique_ptr<TextLayout> layout;
        std::list<std::string>::iterator lru;
    };
    TextLayout Build(const Text& text, const Rect& rect);

    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> cache_;
    std::list<std::string> lru_;
    std::string key_;
};

}  // namespace platform
