#pragma once
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RichTextParser.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The game's faces (Data/Fonts), opened at whole pixel sizes on demand and
// kept in a small least-recently-used set. Font files are read once, the
// fallback faces only when a text needs them. Each face is shaped with its
// script (HarfBuzz): Arabic and Hebrew right to left, Devanagari with its
// conjuncts.
class FontLibrary {
public:
    static constexpr size_t kMaxOpenFonts = 8;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process-wide library.
    static FontLibrary& Shared();

    // The face at `pixels` (clamped to 1..512); nullptr when the file cannot
    // be read (logged once).
    TTF_Font* Get(FontFace face, int pixels);
    // Whether `face` has a glyph for the code point.
    bool Has(FontFace face, char32_t codePoint);
    // The fallback face that has a glyph for a code point `face` lacks (the
    // icon font, then the script faces), or `face` itself when none has it.
    FontFace FallbackFor(FontFace face, char32_t codePoint);
    // Whether the face writes right to left (its runs are shaped so).
    static bool RightToLeft(FontFace face);
    // Where the faces are read from (default <resource root>/Data/Fonts).
    void SetDirectory(std::filesystem::path dir);
    static const char* FileName(FontFace face);

private:
    struct Entry {
        TTF_Font* font;
        std::list<uint64_t>::iterator lru;
    };
    const std::vector<uint8_t>* FileData(FontFace face);

    std::filesystem::path dir_;
    std::vector<uint8_t> files_[kFontFaceCount];
    bool tried_[kFontFaceCount] = {};
    std::filesystem::path triedDir_[kFontFaceCount];
    std::unordered_map<uint64_t, Entry> open_;
    std::list<uint64_t> lru_;
    bool ttfReady_ = false;
};

}  // namespace platform
