#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <typeinfo>
#include <unordered_map>
#include <string_view>

#include "platform/Affine.h"
#include "platform/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShapeRasterizer.h"

namespace platform {

class Behaviour;
class Element;
class Image;
class Text;
class ParticleSystem;
class Dissolve;
class TextureCache;
class TextLayouter;

// Turns an element tree into the draw list of one target: depth first,
// children after their parent, later siblings on top, only shown elements.
// Group alpha multiplies down the tree; masks clip their children.
class SceneDrawer {
public:
    // Kept from frame to frame (it keeps its buffers).
    SceneDrawer(TextureCache& textures, TextLayouter& layouter, DrawList& out)
        : textures_(textures), layouter_(layouter), out_(out) {}

    void Draw(Element& root, const Letterbox& box);

    // Rasterised size of text for a requested pixel size (sizes are
    // stepped so animated scales reuse textures).
    static int RasterSize(float pixels);

private:
    // What a component means to drawing (found once per component type).
    enum class Kind : unsigned char { Other, Group, Mask, Dissolve, Image, Text, Particles };
    Kind KindOf(const Behaviour& component);
    void Walk(Element& e, const Affine& parentToScreen, const Rect& parentRect, float alpha, SDL_Rect clip);
    void DrawImage(const Image& image, const Element& e, const Rect& r, const Affine& m, float alpha,
                   const Dissolve* dissolve);
    void DrawText(const Text& text, const Rect& r, const Affine& m, float alpha);
    // A rounded rectangle as opaque flat pieces and blended corners; false when it cannot be split.
    bool DrawRoundedPieces(const Image& image, const Rect& r, const Affine& m, Color color, float alpha);
    // A turned or radially filled flat circle as an opaque core and a blended
    // edge band (CirclePieces) from `picture` coloured by `tint`; false when it cannot be split.
    bool DrawCirclePieces(const Image& image, const Rect& r, const Affine& m, Color color, Color tint, float alpha,
                          SDL_Texture* picture);
    void DrawParticles(const ParticleSystem& ps, const Affine& m, float alpha);
    SDL_Texture* FileTexture(const std::string& file, int width, int height, int& texW, int& texH);
    SDL_Texture* TextTexture(int face, int pixels, std::string_view text, int& texW, int& texH);
    SDL_Texture* ShapeTexture(const ShapeRasterizer::ShapeSpec& shape);
    // One quad of `local` (y-up) with texture corners uvTL (top-left) and uvBR.
    void Quad(const Affine& m, const Rect& local, Vector2 uvTL, Vector2 uvBR, Color c, float alpha, SDL_Texture* texture,
              SDL_BlendMode mode = SDL_BLENDMODE_BLEND);

    TextureCache& textures_;
    TextLayouter& layouter_;
    DrawList& out_;
    Mesh mesh_;
    Mesh band_;
    std::string key_;  // texture keys are built here, so a frame allocates none
    std::unordered_map<const std::type_info*, Kind> kinds_;
};

}  // namespace platform
