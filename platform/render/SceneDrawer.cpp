#include "platform/render/SceneDrawer.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <typeinfo>
#include <string_view>
#include <vector>

#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/CirclePieces.h"
#include "platform/render/DissolvePicture.h"
#include "platform/render/MeshClipper.h"
#include "platform/render/PixelRect.h"
#include "platform/render/ShapeRasterizer.h"
#include "platform/render/ShapeMesher.h"
#include "platform/render/ShapePieces.h"
#include "platform/render/TextLayouter.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dissolve.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Prefix of `s` holding `count` code points.
std::string_view Prefix(std::string_view s, int count) {
    size_t i = 0;
    for (int n = 0; n < count && i < s.size(); ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    }
    return s.substr(0, std::min(i, s.size()));
}

// Rounded shapes of at least this many pixels are drawn in pieces.
constexpr long long kPiecesFromPixels = 256 * 256;

// Whether a colour drawn at `alpha` rounds to fully opaque on an 8-bit target.
bool Opaque(Color color, float alpha) { return color.a * alpha >= 1 - 0.5f / 255; }

bool Blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

template <typename T>
void AppendBytes(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

}  // namespace

int SceneDrawer::RasterSize(float px) {
    if (!(px > 0)) return 1;
    int p = static_cast<int>(std::lround(px));
    if (p < 24) return std::max(p, 1);
    if (p < 64) return (p + 1) / 2 * 2;
    if (p < 160) return (p + 2) / 4 * 4;
    return std::min((p + 4) / 8 * 8, 512);
}

void SceneDrawer::Draw(Element& root, const Letterbox& box) {
    SDL_Rect canvas;
    box.CanvasPixels(canvas.x, canvas.y, canvas.w, canvas.h);
    if (!root.activeInHierarchy()) return;
    // The root's own transform places its rect on the canvas (pivot at the centre).
    Walk(root, box.CanvasToScreen(), root.rect(), 1, canvas);
}

SceneDrawer::Kind SceneDrawer::KindOf(const Behaviour& c) {
    const std::type_info* type = &typeid(c);
    auto it = kinds_.find(type);
    if (it != kinds_.end()) return it->second;
    Kind kind = Kind::Other;
    if (dynamic_cast<const CanvasGroup*>(&c)) kind = Kind::Group;
    else if (dynamic_cast<const Mask*>(&c)) kind = Kind::Mask;
    else if (dynamic_cast<const Dissolve*>(&c)) kind = Kind::Dissolve;
    else if (dynamic_cast<const Image*>(&c)) kind = Kind::Image;
    else if (dynamic_cast<const Text*>(&c)) kind = Kind::Text;
    else if (dynamic_cast<const ParticleSystem*>(&c)) kind = Kind::Particles;
    kinds_.emplace(type, kind);
    return kind;
}

void SceneDrawer::Walk(Element& e, const Affine& parentToScreen, const Rect& parentRect, float alpha, SDL_Rect clip) {
    Affine m = parentToScreen * e.LocalToParentIn(parentRect);
    Rect r = e.RectIn(parentRect);
    const Mask* mask = nullptr;
    const Dissolve* dissolve = nullptr;
    bool draws = false;
    for (auto& c : e.components()) {
        if (!c->enabled()) continue;
        switch (KindOf(*c)) {
            case Kind::Group: alpha *= std::clamp(static_cast<const CanvasGroup&>(*c).alpha, 0.0f, 1.0f); break;
            case Kind::Mask: mask = static_cast<const Mask*>(c.get()); break;
            case Kind::Dissolve: dissolve = static_cast<const Dissolve*>(c.get()); break;
            case Kind::Other: break;
            default: draws = true;
        }
    }
    if (alpha <= 1.0f / 512) return;
    float sx = m.ScaleX(), sy = m.ScaleY();
    if (!(sx > 1e-6f) || !(sy > 1e-6f)) return;  // scaled to nothing: the subtree is invisible
    out_.SetClip(clip);
    if (draws) {
        for (auto& c : e.components()) {
            if (!c->enabled()) continue;
            switch (KindOf(*c)) {
                case Kind::Image:
                    if (!mask || mask->showMaskGraphic) DrawImage(static_cast<const Image&>(*c), e, r, m, alpha, dissolve);
                    break;
                case Kind::Text: {
                    float a = alpha;
                    if (dissolve) a *= 1 - std::clamp(dissolve->factor, 0.0f, 1.0f);
                    DrawText(static_cast<const Text&>(*c), r, m, a);
                    break;
                }
                case Kind::Particles: DrawParticles(static_cast<const ParticleSystem&>(*c), m, alpha); break;
                default: break;
            }
        }
    }
    SDL_Rect childClip = clip;
    if (mask) {
        Vector2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                          m.Apply({r.xMax(), r.y})};
        float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
        for (auto& p : pts) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        SDL_Rect mr{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
        mr.w = static_cast<int>(std::lround(x1)) - mr.x;
        mr.h = static_cast<int>(std::lround(y1)) - mr.y;
        childClip = PixelRect::Intersect(clip, mr);
    }
    for (size_t i = 0; i < e.childCount(); ++i) {
        Element& child = *e.child(i);
        if (child.activeInHierarchy()) Walk(child, m, r, alpha, childClip);
    }
}

void SceneDrawer::Quad(const Affine& m, const Rect& local, Vector2 uvTL, Vector2 uvBR, Color c, float alpha,
                       SDL_Texture* texture, SDL_BlendMode mode) {
    if (local.width <= 0 || local.height <= 0) return;
    // Corners in the order SDL's software renderer turns into a plain copy or
    // fill: top-left, top-right, bottom-right, bottom-left (first diagonal TL-BR).
    Vector2 p[4] = {{local.x, local.yMax()}, {local.xMax(), local.yMax()}, {local.xMax(), local.y}, {local.x, local.y}};
    Vector2 uv[4] = {uvTL, {uvBR.x, uvTL.y}, uvBR, {uvTL.x, uvBR.y}};
    mesh_.Clear();
    bool axisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0;
    if (axisAligned) {
        // Whole pixels: pictures are copied 1:1, edges land where a player expects them.
        for (int i = 0; i < 4; ++i) {
            Vector2 q = m.Apply(p[i]);
            mesh_.Add({{std::round(q.x), std::round(q.y)}, c, uv[i]});
        }
        mesh_.Triangle(0, 1, 2);
        mesh_.Triangle(0, 2, 3);
        out_.Add(mesh_, Affine{}, alpha, texture, mode);
        return;
    }
    for (int i = 0; i < 4; ++i) mesh_.Add({p[i], c, uv[i]});
    mesh_.Triangle(0, 1, 2);
    mesh_.Triangle(0, 2, 3);
    out_.Add(mesh_, m, alpha, texture, mode);
}

// The part of `quad` a linear fill shows, and its texture coordinates.
static bool LinearFillPart(const Image& image, const Rect& r, Rect& quad, Vector2& uvTL, Vector2& uvBR) {
    if (image.type != Image::Type::Filled || image.fillMethod == Image::FillMethod::Radial360 || image.fillAmount >= 1)
        return true;
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    Rect keep = r;
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        keep.width = r.width * amount;
        if (image.fillOrigin == 1) keep.x = r.xMax() - keep.width;
    } else {
        keep.height = r.height * amount;
        if (image.fillOrigin == 1) keep.y = r.yMax() - keep.height;
    }
    float x0 = std::max(quad.x, keep.x), x1 = std::min(quad.xMax(), keep.xMax());
    float y0 = std::max(quad.y, keep.y), y1 = std::min(quad.yMax(), keep.yMax());
    if (x1 <= x0 || y1 <= y0) return false;
    auto u = [&](float x) { return uvTL.x + (uvBR.x - uvTL.x) * (x - quad.x) / quad.width; };
    auto v = [&](float y) { return uvBR.y + (uvTL.y - uvBR.y) * (y - quad.y) / quad.height; };  // y-up local
    Vector2 tl{u(x0), v(y1)}, br{u(x1), v(y0)};
    quad = {x0, y0, x1 - x0, y1 - y0};
    uvTL = tl;
    uvBR = br;
    return true;
}

// A whole round circle or ring in one colour looks the same however it is
// turned: its turn is dropped (the centre stays), so it is drawn upright, a
// plain picture copy instead of turned triangles. Else `m` itself.
static Affine Upright(const Image& image, const Rect& r, const Affine& m, Sprite::Shape kind, bool dissolving) {
    const bool round = kind == Sprite::Shape::Circle || kind == Sprite::Shape::Ring;
    const bool whole = image.type == Image::Type::Simple ||
                       (image.fillMethod != Image::FillMethod::Radial360 && image.fillAmount >= 1);
    if (!round || !whole || image.gradient || dissolving) return m;
    const float sx = m.ScaleX(), sy = m.ScaleY();
    if (std::fabs(r.width * sx - r.height * sy) > 0.25f) return m;  // an ellipse on the target
    const Vector2 c = r.center(), at = m.Apply(c);
    return Affine{sx, 0, 0, -sy, at.x - sx * c.x, at.y + sy * c.y};
}

void SceneDrawer::DrawImage(const Image& image, const Element& e, const Rect& r, const Affine& turned, float alpha,
                            const Dissolve* dissolve) {
    Color color = image.color;
    if (image.sprite) color = Mul(color, image.sprite->tint);
    float dissolveFactor = dissolve ? std::clamp(dissolve->factor, 0.0f, 1.0f) : 0;
    if (color.a * alpha <= 0 || dissolveFactor >= 1) return;
    if (image.type == Image::Type::Filled && image.fillAmount <= 0) return;
    if (r.width <= 0 || r.height <= 0) return;
    Sprite::Shape kind = image.sprite ? image.sprite->shape : Sprite::Shape::Rect;
    const bool turnedShape = std::fabs(turned.b) >= 1e-4f || std::fabs(turned.c) >= 1e-4f;
    const Affine m = turnedShape ? Upright(image, r, turned, kind, dissolveFactor > 0) : turned;
    float thickness = image.sprite ? image.sprite->thickness : 0;
    bool axisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    bool radial = image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360;
    SDL_Texture* texture = nullptr;
    Rect quad = r;
    // Textured quads: a plain copy when possible, clipped triangles for radial fills.
    auto drawTextured = [&](SDL_Texture* tex, Color vertex, float a, SDL_BlendMode mode) {
        Vector2 uvTL{0, 0}, uvBR{1, 1};
        Rect part = quad;
        if (!radial) {
            if (LinearFillPart(image, r, part, uvTL, uvBR)) Quad(m, part, uvTL, uvBR, vertex, a, tex, mode);
            return;
        }
        ShapeMesher::Shape shape;
        shape.rect = quad;
        ShapeMesher::Paint paint;
        paint.color = vertex;
        mesh_.Clear();
        ShapeMesher::Build(shape, paint, mesh_);
        MeshClipper::FillRadial360(mesh_, r, image.fillOrigin, image.fillAmount, image.fillClockwise);
        out_.Add(mesh_, m, a, tex, mode);
    };
    if (kind == Sprite::Shape::File) {
        int tw = 0, th = 0;
        texture = FileTexture(image.sprite->file, static_cast<int>(std::ceil(r.width * m.ScaleX())),
                              static_cast<int>(std::ceil(r.height * m.ScaleY())), tw, th);
        if (!texture) return;
        if (image.preserveAspect && tw > 0 && th > 0) {
            float ta = static_cast<float>(tw) / th, ra = r.width / r.height;
            Rect fit = r;
            if (ta > ra) fit.height = r.width / ta;
            else fit.width = r.height * ta;
            fit.x = r.x + (r.width - fit.width) * e.pivot.x;
            fit.y = r.y + (r.height - fit.height) * e.pivot.y;
            quad = fit;
        }
        drawTextured(texture, color, alpha * (1 - dissolveFactor), SDL_BLENDMODE_BLEND);
        return;
    }
    if (kind == Sprite::Shape::Rect && thickness <= 0 && dissolveFactor <= 0) {
        if (!image.gradient && !radial && axisAligned) {
            Vector2 uvTL{0, 0}, uvBR{1, 1};
            if (LinearFillPart(image, r, quad, uvTL, uvBR)) Quad(m, quad, uvTL, uvBR, color, alpha, nullptr);
            return;
        }
        // A turned or shaded rectangle: triangles (feathered when turned).
        ShapeMesher::Shape shape;
        shape.rect = r;
        shape.pixel = {1 / m.ScaleX(), 1 / m.ScaleY()};
        shape.featherRect = !axisAligned;
        ShapeMesher::Paint paint;
        paint.color = color;
        paint.gradient = image.gradient;
        mesh_.Clear();
        ShapeMesher::Build(shape, paint, mesh_);
        if (image.type == Image::Type::Filled) {
            if (radial) MeshClipper::FillRadial360(mesh_, r, image.fillOrigin, image.fillAmount, image.fillClockwise);
            else MeshClipper::FillLinear(mesh_, r, image.fillMethod == Image::FillMethod::Horizontal, image.fillOrigin,
                                         image.fillAmount);
        }
        out_.Add(mesh_, m, alpha);
        return;
    }
    bool wholeShape = image.type == Image::Type::Simple || (!radial && image.fillAmount >= 1);
    if (kind == Sprite::Shape::RoundedRect && axisAligned && m.a > 0 && m.d < 0 && !image.gradient &&
        dissolveFactor <= 0 && wholeShape && DrawRoundedPieces(image, r, m, color, alpha))
        return;
    // Rounded shapes: a picture painted with exact anti-aliasing, drawn as one quad.
    ShapeRasterizer::ShapeSpec picture;
    picture.kind = kind;
    float pxPerUnit = std::min(m.ScaleX(), m.ScaleY());
    const bool linearPart = image.type == Image::Type::Filled && !radial && image.fillAmount < 1;
    // An upright whole picture keeps its size as it slides (from its width, not
    // from the distance of its rounded corners, which flips by a pixel with the
    // position) and is copied 1:1 from its rounded top-left pixel.
    const bool snapped = axisAligned && m.a > 0 && m.d < 0 && !radial && !linearPart;
    Vector2 topLeft;
    const bool round = kind == Sprite::Shape::Circle || kind == Sprite::Shape::Ring;
    if (axisAligned && (snapped || !round)) {
        Vector2 a = m.Apply({r.x, r.y}), b = m.Apply({r.xMax(), r.yMax()});
        if (snapped) {
            picture.width = static_cast<int>(std::floor(std::fabs(b.x - a.x) + 0.501f));
            picture.height = static_cast<int>(std::floor(std::fabs(b.y - a.y) + 0.501f));
            topLeft = {std::round(std::min(a.x, b.x)), std::round(std::min(a.y, b.y))};
        } else {
            picture.width = static_cast<int>(std::round(std::max(a.x, b.x)) - std::round(std::min(a.x, b.x)));
            picture.height = static_cast<int>(std::round(std::max(a.y, b.y)) - std::round(std::min(a.y, b.y)));
        }
    } else {
        // (An upright radially cut circle, too: it is stretched over its rect
        // like a turned one, and the slice of a wheel that stands upright then
        // shares the picture of the turned ones instead of an oval of its own.)
        // A turned shape's scale wobbles in its last bits as it turns; rounding a
        // hair above one half keeps a size such as 737.5 from flipping between two
        // pictures from frame to frame.
        picture.width = static_cast<int>(std::floor(r.width * m.ScaleX() + 0.501f));
        picture.height = static_cast<int>(std::floor(r.height * m.ScaleY() + 0.501f));
        // A circle that is round on the target gets a square picture (one size for every turn).
        if (round && std::abs(picture.width - picture.height) <= 1) picture.height = picture.width;
    }
    if (picture.width <= 0 || picture.height <= 0 || picture.width > 4096 || picture.height > 4096) return;
    picture.radius = image.sprite ? image.sprite->radius * pxPerUnit : 0;
    picture.thickness = thickness * pxPerUnit;
    picture.color = color;
    picture.gradient = image.gradient;
    if (dissolveFactor > 0) {
        picture.dissolve = dissolveFactor;
        picture.dissolveBand = dissolve->edgeWidth;
        picture.dissolveSeed = dissolve->seed;
        picture.dissolveCells = std::clamp(static_cast<int>(std::lround(dissolve->cells)), 1, 32);
    }
    // A turned or radially cut shape dissolving: painted on the target's grid, copied 1:1.
    if (dissolveFactor > 0 && !snapped && !linearPart && !image.gradient && !dissolve->additive) {
        DrawDissolving(image, picture, dissolve->color, r, m, alpha);
        return;
    }
    const bool pieces = kind == Sprite::Shape::Circle && (radial || !axisAligned) && !linearPart && !image.gradient &&
                        dissolveFactor <= 0;
    // The slices of a wheel differ only in colour: an opaque colour is laid on a
    // white picture by the vertices (the same pixels: white texels times the
    // colour give the colour), so they share one picture.
    Color tint = Color::White();
    if (pieces && (color.ToRgba8() & 0xffu) == 0xffu) std::swap(tint, picture.color);
    texture = ShapeTexture(picture);
    if (!texture) return;
    if (pieces && DrawCirclePieces(image, r, m, color, tint, alpha, texture)) return;
    auto drawPicture = [&](SDL_Texture* tex, Color vertex, SDL_BlendMode mode) {
        if (!snapped) return drawTextured(tex, vertex, alpha, mode);
        const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
        Quad(Affine{1, 0, 0, -1, topLeft.x, topLeft.y}, {0, -h, w, h}, {0, 0}, {1, 1}, vertex, alpha, tex, mode);
    };
    drawPicture(texture, tint, SDL_BLENDMODE_BLEND);
    if (dissolveFactor > 0) {
        picture.dissolveEdge = true;
        picture.color = dissolve->color;
        picture.gradient.reset();
        if (SDL_Texture* edge = ShapeTexture(picture))
            drawPicture(edge, Color::White(), dissolve->additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
}

void SceneDrawer::DrawDissolving(const Image& image, ShapeRasterizer::ShapeSpec picture, Color edge, const Rect& r,
                                 const Affine& m, float alpha) {
    DissolvePicture::Placement at;
    at.rect = r;
    at.toTarget = m;
    at.radial = image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360;
    at.origin = image.fillOrigin;
    at.amount = at.radial ? image.fillAmount : 1;
    at.clockwise = image.fillClockwise;
    const SDL_Rect area = DissolvePicture::Bounds(at, picture.kind, out_.clip());
    if (area.w <= 0 || area.h <= 0) return;
    dissolving_.Prepare(picture, at, area);
    // The factor in steps of 1/128 (as a shape picture's), so a picture shows the same whichever frame made it.
    const float factor = std::round(picture.dissolve * 128) / 128;
    key_.assign("D");
    key_.append(dissolving_.key());
    for (uint32_t v : {static_cast<uint32_t>(factor * 128), static_cast<uint32_t>(std::lround(picture.dissolveBand * 1000)),
                       picture.color.ToRgba8(), edge.ToRgba8()})
        AppendBytes(key_, v);
    const TextureCache::Entry* entry = textures_.Find(key_);
    if (!entry) entry = textures_.Insert(key_, dissolving_.Paint(factor, picture.dissolveBand, picture.color, edge));
    if (!entry->texture) return;
    const float w = static_cast<float>(area.w), h = static_cast<float>(area.h);
    Quad(Affine{1, 0, 0, -1, static_cast<float>(area.x), static_cast<float>(area.y)}, {0, -h, w, h}, {0, 0}, {1, 1},
         Color::White(), alpha, entry->texture);
}

bool SceneDrawer::DrawRoundedPieces(const Image& image, const Rect& r, const Affine& m, Color color, float alpha) {
    Vector2 a = m.Apply({r.x, r.y}), b = m.Apply({r.xMax(), r.yMax()});
    SDL_Rect px{static_cast<int>(std::round(std::min(a.x, b.x))), static_cast<int>(std::round(std::min(a.y, b.y))), 0, 0};
    px.w = static_cast<int>(std::round(std::max(a.x, b.x))) - px.x;
    px.h = static_cast<int>(std::round(std::max(a.y, b.y))) - px.y;
    float pxPerUnit = std::min(m.ScaleX(), m.ScaleY());
    ShapePieces::Piece pieces[ShapePieces::kMaxPieces];
    int count = 0;
    ShapeRasterizer::ShapeSpec sheet;
    // Small shapes cost less as one blended picture than as a dozen pieces (each piece is a call
    // into the rasteriser); large ones are mostly flat colour, filled far faster than blended.
    if (static_cast<long long>(px.w) * px.h < kPiecesFromPixels) return false;
    if (!ShapePieces::Split(px, image.sprite->radius * pxPerUnit, image.sprite->thickness * pxPerUnit, sheet, pieces, count))
        return false;
    SDL_Texture* corners = ShapeTexture(sheet);
    if (!corners) return true;
    bool opaque = Opaque(color, alpha);
    // One mesh per texture and blend mode: the corners, the opaque flats, the partly covered ones.
    auto add = [&](const ShapePieces::Piece& p, Color c) {
        float x0 = static_cast<float>(p.rect.x), y0 = static_cast<float>(p.rect.y);
        float x1 = x0 + static_cast<float>(p.rect.w), y1 = y0 + static_cast<float>(p.rect.h);
        int first = mesh_.Add({{x0, y0}, c, p.uvTL});
        mesh_.Add({{x1, y0}, c, {p.uvBR.x, p.uvTL.y}});
        mesh_.Add({{x1, y1}, c, p.uvBR});
        mesh_.Add({{x0, y1}, c, {p.uvTL.x, p.uvBR.y}});
        mesh_.Triangle(first, first + 1, first + 2);
        mesh_.Triangle(first, first + 2, first + 3);
    };
    mesh_.Clear();
    for (int i = 0; i < count; ++i)
        if (pieces[i].corner) add(pieces[i], color);
    out_.Add(mesh_, Affine{}, alpha, corners);
    for (int pass = 0; pass < 2; ++pass) {
        bool flatPass = pass == 0;
        mesh_.Clear();
        for (int i = 0; i < count; ++i) {
            if (pieces[i].corner || (opaque && pieces[i].coverage >= 1) != flatPass) continue;
            add(pieces[i], color.WithAlpha(color.a * pieces[i].coverage));
        }
        if (!mesh_.empty()) out_.Add(mesh_, Affine{}, alpha, nullptr, flatPass ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    return true;
}

bool SceneDrawer::DrawCirclePieces(const Image& image, const Rect& r, const Affine& m, Color color, Color tint,
                                   float alpha, SDL_Texture* picture) {
    if (!CirclePieces::Split(r, {1 / m.ScaleX(), 1 / m.ScaleY()}, color, mesh_, band_)) return false;
    for (auto& v : band_.vertices) v.c = tint;
    if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
        MeshClipper::FillRadial360(mesh_, r, image.fillOrigin, image.fillAmount, image.fillClockwise);
        MeshClipper::FillRadial360(band_, r, image.fillOrigin, image.fillAmount, image.fillClockwise);
    }
    const bool opaque = Opaque(color, alpha);
    out_.Add(mesh_, m, alpha, nullptr, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    out_.Add(band_, m, alpha, picture);
    return true;
}

SDL_Texture* SceneDrawer::ShapeTexture(const ShapeRasterizer::ShapeSpec& picture) {
    key_.clear();
    picture.AppendKey(key_);
    const TextureCache::Entry* entry = textures_.Find(key_);
    if (!entry) entry = textures_.Insert(key_, ShapeRasterizer::Rasterize(picture));
    return entry->texture;
}

void SceneDrawer::DrawText(const Text& text, const Rect& r, const Affine& m, float alpha) {
    if (text.text.empty() || text.color.a * alpha <= 0 || text.maxVisibleCharacters == 0) return;
    const TextLayout& layout = layouter_.Layout(text, r);
    float pixelScale = m.ScaleY();
    auto gradientAt = [&](Vector2 p) {
        if (!text.gradient) return Color::White();
        const auto& g = *text.gradient;  // bottom-left, top-left, top-right, bottom-right
        float u = r.width != 0 ? std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f) : 0;
        float v = r.height != 0 ? std::clamp((p.y - r.y) / r.height, 0.0f, 1.0f) : 0;
        return Color::Lerp(Color::Lerp(g[0], g[3], u), Color::Lerp(g[1], g[2], u), v);
    };
    for (auto& run : layout.runs) {
        int shown = run.charCount;
        if (text.maxVisibleCharacters >= 0) shown = std::clamp(text.maxVisibleCharacters - run.firstChar, 0, run.charCount);
        if (shown <= 0) continue;
        std::string_view s = shown == run.charCount ? std::string_view(run.text) : Prefix(run.text, shown);
        if (Blank(s)) continue;
        // Upright text is rasterised at its exact size (never larger, so it stays
        // inside its box); turned text in steps, so animations reuse textures.
        // (Squashed text, as in a tile turning over, is stretched from the larger scale.)
        bool upright = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0 && !text.gradient &&
                       std::fabs(m.ScaleX() - pixelScale) <= 0.01f * pixelScale;
        float wanted = run.size * std::max(pixelScale, m.ScaleX());
        int px = upright ? std::clamp(static_cast<int>(std::floor(wanted + 0.01f)), 1, 512) : RasterSize(wanted);
        int tw = 0, th = 0;
        SDL_Texture* tex = TextTexture(static_cast<int>(run.face), px, s, tw, th);
        if (!tex) continue;
        float k = px / run.size;  // texture pixels per layout unit
        float w = tw / k, h = th / k;
        Vector2 tl = run.topLeft;
        Color base = text.color;
        if (run.color) base = {run.color->r, run.color->g, run.color->b, run.color->a * text.color.a};
        Rect box{tl.x, tl.y - h, w, h};
        if (!text.gradient) {
            if (upright) {
                // Copy the glyphs 1:1 from the run's top-left pixel.
                Vector2 q = m.Apply(tl);
                Affine pixel{1, 0, 0, -1, std::round(q.x), std::round(q.y)};
                Quad(pixel, {0, static_cast<float>(-th), static_cast<float>(tw), static_cast<float>(th)}, {0, 0}, {1, 1},
                     base, alpha, tex);
            } else {
                Quad(m, box, {0, 0}, {1, 1}, base, alpha, tex);
            }
            continue;
        }
        Vector2 corners[4] = {{box.x, box.yMax()}, {box.xMax(), box.yMax()}, {box.xMax(), box.y}, {box.x, box.y}};
        Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh_.Clear();
        for (int i = 0; i < 4; ++i) mesh_.Add({corners[i], Mul(base, gradientAt(corners[i])), uvs[i]});
        mesh_.Triangle(0, 1, 2);
        mesh_.Triangle(0, 2, 3);
        out_.Add(mesh_, m, alpha, tex);
    }
}

void SceneDrawer::DrawParticles(const ParticleSystem& ps, const Affine& m, float alpha) {
    for (auto& p : ps.particles()) {
        float a = alpha * p.color.a;
        if (ps.fadeOut && p.lifetime > 0) {
            float left = (p.lifetime - p.age) / (p.lifetime * 0.25f);
            a *= std::clamp(left, 0.0f, 1.0f);
        }
        if (a <= 0) continue;
        bool circle = p.shape == ParticleSystem::Shape::Circle;
        float flip = circle ? 1 : std::max(0.15f, std::fabs(std::cos(p.flip)));
        Affine pm = m * Affine::TRS(p.position, p.rotation, {flip, 1});
        float sx = pm.ScaleX(), sy = pm.ScaleY();
        if (!(sx > 1e-6f) || !(sy > 1e-6f)) continue;
        ShapeMesher::Shape shape;
        shape.rect = {-p.width / 2, -p.height / 2, p.width, p.height};
        ShapeMesher::Paint paint;
        mesh_.Clear();
        if (circle) {
            // Confetti dots: one small anti-aliased picture per size and colour.
            ShapeRasterizer::ShapeSpec picture;
            picture.kind = Sprite::Shape::Circle;
            picture.width = picture.height = std::max(2, static_cast<int>(std::lround(p.width * std::min(sx, sy))));
            picture.color = p.color.WithAlpha(1);
            SDL_Texture* tex = ShapeTexture(picture);
            if (!tex) continue;
            ShapeMesher::Build(shape, paint, mesh_);
            out_.Add(mesh_, pm, a, tex);
        } else {
            paint.color = p.color.WithAlpha(1);
            ShapeMesher::Build(shape, paint, mesh_);
            out_.Add(mesh_, pm, a);
        }
    }
}

SDL_Texture* SceneDrawer::FileTexture(const std::string& file, int width, int height, int& texW, int& texH) {
    bool svg = file.ends_with(".svg") || file.ends_with(".SVG");
    int qw = std::clamp((width + 15) / 16 * 16, 16, 2048), qh = std::clamp((height + 15) / 16 * 16, 16, 2048);
    key_.assign("f|");
    key_.append(file);
    if (svg) {
        key_.push_back('|');
        AppendBytes(key_, qw);
        AppendBytes(key_, qh);
    }
    const TextureCache::Entry* entry = textures_.Find(key_);
    if (!entry) {
        std::filesystem::path rel(file);
        SDL_Surface* surface = nullptr;
        bool safe = !file.empty() && rel.is_relative();
        for (auto& part : rel)
            if (part == "..") safe = false;
        if (!safe) {
            Log::Error("Renderer: sprite file name refused: " + file);
        } else {
            auto path = Resources::Root() / "Data" / "Sprites" / rel;
            if (svg) {
                if (SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb")) {
                    surface = IMG_LoadSizedSVG_RW(rw, qw, qh);
                    SDL_RWclose(rw);
                }
            } else {
                surface = IMG_Load(path.string().c_str());
            }
            if (!surface) Log::Error("Renderer: cannot load sprite " + path.string() + ": " + IMG_GetError());
        }
        entry = textures_.Insert(key_, surface);
    }
    texW = entry->width;
    texH = entry->height;
    return entry->texture;
}

SDL_Texture* SceneDrawer::TextTexture(int face, int pixels, std::string_view text, int& texW, int& texH) {
    key_.assign("t|");
    AppendBytes(key_, face);
    AppendBytes(key_, pixels);
    key_.append(text);
    const TextureCache::Entry* entry = textures_.Find(key_);
    if (!entry) {
        SDL_Surface* surface = nullptr;
        if (TTF_Font* font = layouter_.fonts().Get(static_cast<FontFace>(face), pixels))
            surface = TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
        entry = textures_.Insert(key_, surface);
    }
    texW = entry->width;
    texH = entry->height;
    return entry->texture;
}

}  // namespace platform
