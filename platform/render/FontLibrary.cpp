#include "platform/render/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform {

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, e] : open_) TTF_CloseFont(e.font);
    open_.clear();
    if (ttfReady_) TTF_Quit();
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

const char* FontLibrary::FileName(FontFace face) {
    switch (face) {
        case FontFace::Bold: return "Inter-Bold.otf";
        case FontFace::Icons: return "MaterialIcons-Regular.ttf";
        case FontFace::Arabic: return "NotoSansArabic-Regular.ttf";
        case FontFace::Hebrew: return "NotoSansHebrew-Regular.ttf";
        case FontFace::Devanagari: return "NotoSansDevanagari-Regular.ttf";
        case FontFace::Cjk: return "DroidSansFallback-Common.ttf";
        case FontFace::Emoji: return "Symbola-Emoji.ttf";
        default: return "Inter-Regular.otf";
    }
}

bool FontLibrary::RightToLeft(FontFace face) { return face == FontFace::Arabic || face == FontFace::Hebrew; }

namespace {
// The ISO 15924 script HarfBuzz shapes a face's runs with; null: guessed from the text.
const char* ScriptOf(FontFace face) {
    switch (face) {
        case FontFace::Arabic: return "Arab";
        case FontFace::Hebrew: return "Hebr";
        case FontFace::Devanagari: return "Deva";
        default: return nullptr;
    }
}

constexpr FontFace kFallbacks[] = {FontFace::Icons,      FontFace::Arabic, FontFace::Hebrew,
                                   FontFace::Devanagari, FontFace::Cjk,    FontFace::Emoji};
}  // namespace

FontFace FontLibrary::FallbackFor(FontFace face, char32_t codePoint) {
    if (Has(face, codePoint)) return face;
    for (FontFace f : kFallbacks)
        if (f != face && Has(f, codePoint)) return f;
    return face;
}

void FontLibrary::SetDirectory(std::filesystem::path dir) {
    for (auto& [key, e] : open_) TTF_CloseFont(e.font);
    open_.clear();
    lru_.clear();
    for (int i = 0; i < kFontFaceCount; ++i) {
        files_[i].clear();
        tried_[i] = false;
    }
    dir_ = std::move(dir);
}

const std::vector<uint8_t>* FontLibrary::FileData(FontFace face) {
    int i = static_cast<int>(face);
    auto dir = dir_.empty() ? Resources::Root() / "Data" / "Fonts" : dir_;
    // A face that could not be read is tried again once the folder changes.
    if (files_[i].empty() && (!tried_[i] || triedDir_[i] != dir)) {
        tried_[i] = true;
        triedDir_[i] = dir;
        auto path = dir / FileName(face);
        std::ifstream in(path, std::ios::binary);
        if (in) files_[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (files_[i].empty()) Log::Error("Fonts: cannot read " + path.string());
    }
    return files_[i].empty() ? nullptr : &files_[i];
}

TTF_Font* FontLibrary::Get(FontFace face, int pixels) {
    if (!ttfReady_) return nullptr;
    pixels = std::clamp(pixels, 1, 512);
    uint64_t key = (static_cast<uint64_t>(face) << 32) | static_cast<uint32_t>(pixels);
    auto it = open_.find(key);
    if (it != open_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.font;
    }
    const auto* data = FileData(face);
    if (!data) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    if (!font) {
        Log::Error(std::string("Fonts: cannot open ") + FileName(face) + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    if (const char* script = ScriptOf(face)) {
        TTF_SetFontScriptName(font, script);
        TTF_SetFontDirection(font, RightToLeft(face) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    }
    if (open_.size() >= kMaxOpenFonts) {
        uint64_t old = lru_.back();
        lru_.pop_back();
        TTF_CloseFont(open_[old].font);
        open_.erase(old);
    }
    lru_.push_front(key);
    open_[key] = {font, lru_.begin()};
    return font;
}

bool FontLibrary::Has(FontFace face, char32_t codePoint) {
    TTF_Font* f = Get(face, 32);
    return f && TTF_GlyphIsProvided32(f, codePoint);
}

}  // namespace platform
