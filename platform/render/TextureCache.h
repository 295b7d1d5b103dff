#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

// Textures of one SDL renderer (text runs, picture files, dissolve masks),
// keyed by what they show and bounded by total pixel bytes: the least
// recently used go first. Textures in use (drawn in one of the last
// kInUseFrames frames) are never evicted, so a screen that needs more than
// the budget grows the cache rather than remaking its pictures every frame.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr: known to be unloadable
        int width = 0, height = 0;
    };

    static constexpr size_t kDefaultBytes = 16u << 20;
    static constexpr unsigned long long kInUseFrames = 8;

    TextureCache(SDL_Renderer* renderer, size_t maxBytes = kDefaultBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Entry* Find(const std::string& key);
    // Takes the surface (freed here); a null surface records a failure.
    const Entry* Insert(const std::string& key, SDL_Surface* surface);
    void MarkFrame() { ++frame_; }
    void Clear();

    size_t bytes() const { return bytes_; }
    // Textures made so far; each texture's user data is its own number in this count.
    unsigned long long created() const { return created_; }
    size_t size() const { return map_.size(); }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct Slot {
        Entry entry;
        size_t bytes = 0;
        unsigned long long usedFrame = 0;
        std::list<std::string>::iterator lru;
    };
    void Evict();
    SDL_Texture* MakeTexture(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    size_t maxBytes_;
    bool software_ = false;
    size_t bytes_ = 0;
    unsigned long long frame_ = 1;
    unsigned long long created_ = 0;
    std::unordered_map<std::string, Slot> map_;
    std::list<std::string> lru_;
};

}  // namespace platform
