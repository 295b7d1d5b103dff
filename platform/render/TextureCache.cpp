#include "platform/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace platform {

TextureCache::TextureCache(SDL_Renderer* renderer, size_t maxBytes) : renderer_(renderer), maxBytes_(maxBytes) {
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Texture* TextureCache::MakeTexture(SDL_Surface* surface) {
    if (!software_) return SDL_CreateTextureFromSurface(renderer_, surface);
    // On a software renderer every texture is a readable ARGB8888 one, so the
    // draw list can copy from it straight into the target (TextureBlit).
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = nullptr;
    if (argb) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
        if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (argb != surface) SDL_FreeSurface(argb);
    }
    return texture ? texture : SDL_CreateTextureFromSurface(renderer_, surface);
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [key, slot] : map_)
        if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
    map_.clear();
    lru_.clear();
    bytes_ = 0;
}

const TextureCache::Entry* TextureCache::Find(const std::string& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    it->second.usedFrame = frame_;
    return &it->second.entry;
}

const TextureCache::Entry* TextureCache::Insert(const std::string& key, SDL_Surface* surface) {
    Slot slot;
    if (surface) {
        slot.entry.texture = MakeTexture(surface);
        ++created_;
        slot.entry.width = surface->w;
        slot.entry.height = surface->h;
        slot.bytes = static_cast<size_t>(surface->w) * surface->h * 4;
        SDL_FreeSurface(surface);
        if (slot.entry.texture) {
            // A number no other texture of this cache ever had: draw lists tell
            // textures apart by it (a freed texture's address may come back).
            SDL_SetTextureUserData(slot.entry.texture, reinterpret_cast<void*>(static_cast<uintptr_t>(created_)));
            SDL_SetTextureBlendMode(slot.entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(slot.entry.texture, SDL_ScaleModeLinear);
        }
    }
    auto old = map_.find(key);
    if (old != map_.end()) {
        if (old->second.entry.texture) SDL_DestroyTexture(old->second.entry.texture);
        bytes_ -= old->second.bytes;
        lru_.erase(old->second.lru);
        map_.erase(old);
    }
    slot.usedFrame = frame_;
    lru_.push_front(key);
    slot.lru = lru_.begin();
    bytes_ += slot.bytes;
    auto& placed = map_[key] = slot;
    Evict();
    return &placed.entry;
}

void TextureCache::Evict() {
    auto it = lru_.end();
    while (bytes_ > maxBytes_ && it != lru_.begin()) {
        --it;
        auto found = map_.find(*it);
        // In use: on screen in one of the last few frames (a sliding shape's size
        // may flip by a pixel between two pictures). A screen whose pictures need
        // more than the budget keeps them (the budget gives way) instead of
        // making them again every frame; what it no longer shows goes.
        if (found->second.usedFrame + kInUseFrames > frame_) continue;
        if (found->second.entry.texture) SDL_DestroyTexture(found->second.entry.texture);
        bytes_ -= found->second.bytes;
        map_.erase(found);
        it = lru_.erase(it);
    }
}

}  // namespace platform
