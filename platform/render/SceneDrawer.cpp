#include "platform/render/SceneDrawer.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/MeshClipper.h"
#include "platform/render/ShapeMesher.h"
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

constexpr int kNoiseSize = 128;

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A smooth value-noise field in [0, 1] (two octaves, stretched to the full range).
const std::vector<float>& NoiseField(uint32_t seed, int cells) {
    static std::map<std::pair<uint32_t, int>, std::vector<float>> fields;
    auto& f = fields[{seed, cells}];
    if (!f.empty()) return f;
    auto lattice = [seed](int x, int y, int period) {
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return ((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    auto sample = [&](float u, float v, int period) {
        float x = u * period, y = v * period;
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float tx = x - x0, ty = y - y0;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        float a = lattice(x0, y0, period), b = lattice(x0 + 1, y0, period);
        float c = lattice(x0, y0 + 1, period), d = lattice(x0 + 1, y0 + 1, period);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    };
    f.resize(kNoiseSize * kNoiseSize);
    float lo = 1e9f, hi = -1e9f;
    for (int y = 0; y < kNoiseSize; ++y)
        for (int x = 0; x < kNoiseSize; ++x) {
            float u = (x + 0.5f) / kNoiseSize, v = (y + 0.5f) / kNoiseSize;
            float n = 0.65f * sample(u, v, cells) + 0.35f * sample(u, v, cells * 3);
            f[y * kNoiseSize + x] = n;
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    for (auto& n : f) n = hi > lo ? 0.002f + 0.996f * (n - lo) / (hi - lo) : 0.5f;
    return f;
}

float Ramp(float x, float edge, float width) { return std::clamp((x - edge) / width + 0.5f, 0.0f, 1.0f); }

// Prefix of `s` holding `count` code points.
std::string Prefix(const std::string& s, int count) {
    size_t i = 0;
    for (int n = 0; n < count && i < s.size(); ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    }
    return s.substr(0, std::min(i, s.size()));
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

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
    Affine toScreen = box.CanvasToScreen();
    // The root's own transform is identity-like (its pivot sits at the canvas centre).
    Walk(root, toScreen, 1, canvas);
}

void SceneDrawer::Walk(Element& e, const Affine& parentToScreen, float alpha, SDL_Rect clip) {
    if (!e.activeInHierarchy()) return;
    Affine m = e.parent() ? parentToScreen * e.LocalToParent() : parentToScreen * e.LocalToParent();
    const Mask* mask = nullptr;
    const Dissolve* dissolve = nullptr;
    for (auto& c : e.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        else if (auto* k = dynamic_cast<Mask*>(c.get())) mask = k;
        else if (auto* d = dynamic_cast<Dissolve*>(c.get())) dissolve = d;
    }
    if (alpha <= 1.0f / 512) return;
    float sx = m.ScaleX(), sy = m.ScaleY();
    if (!(sx > 1e-6f) || !(sy > 1e-6f)) return;  // scaled to nothing: the subtree is invisible
    out_.SetClip(clip);
    for (auto& c : e.components()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(c.get())) {
            if (!mask || mask->showMaskGraphic) DrawImage(*img, e, m, alpha, dissolve);
        } else if (auto* t = dynamic_cast<Text*>(c.get())) {
            float a = alpha;
            if (dissolve) a *= 1 - std::clamp(dissolve->factor, 0.0f, 1.0f);
            DrawText(*t, e, m, a);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
            DrawParticles(*ps, m, alpha);
        }
    }
    SDL_Rect childClip = clip;
    if (mask) {
        Rect r = e.rect();
        Vector2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                          m.Apply({r.xMax(), r.y})};
        float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
        for (auto& p : pts) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        SDL_Rect mr{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
        mr.w = static_cast<int>(std::lround(x1)) - mr.x;
        mr.h = static_cast<int>(std::lround(y1)) - mr.y;
        childClip = Intersect(clip, mr);
    }
    for (size_t i = 0; i < e.childCount(); ++i) Walk(*e.child(i), m, alpha, childClip);
}

void SceneDrawer::DrawImage(const Image& image, const Element& e, const Affine& m, float alpha,
                            const Dissolve* dissolve) {
    Color color = image.color;
    if (image.sprite) color = Mul(color, image.sprite->tint);
    float dissolveFactor = dissolve ? std::clamp(dissolve->factor, 0.0f, 1.0f) : 0;
    if (color.a * alpha <= 0 || dissolveFactor >= 1) return;
    if (image.type == Image::Type::Filled && image.fillAmount <= 0) return;
    Rect r = e.rect();
    ShapeMesher::Shape shape;
    shape.rect = r;
    shape.pixel = {1 / m.ScaleX(), 1 / m.ScaleY()};
    shape.featherRect = std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f;
    SDL_Texture* texture = nullptr;
    if (image.sprite) {
        shape.kind = image.sprite->shape;
        shape.radius = image.sprite->radius;
        shape.thickness = image.sprite->thickness;
        if (shape.kind == Sprite::Shape::File) {
            int tw = 0, th = 0;
            int wantW = static_cast<int>(std::ceil(r.width * m.ScaleX()));
            int wantH = static_cast<int>(std::ceil(r.height * m.ScaleY()));
            texture = FileTexture(image.sprite->file, wantW, wantH, tw, th);
            if (!texture) return;
            shape.kind = Sprite::Shape::Rect;
            shape.featherRect = false;
            if (image.preserveAspect && tw > 0 && th > 0) {
                float ta = static_cast<float>(tw) / th, ra = r.width / r.height;
                Rect fit = r;
                if (ta > ra) fit.height = r.width / ta;
                else fit.width = r.height * ta;
                fit.x = r.x + (r.width - fit.width) * e.pivot.x;
                fit.y = r.y + (r.height - fit.height) * e.pivot.y;
                shape.rect = fit;
            }
        }
    }
    ShapeMesher::Paint paint;
    paint.color = color;
    paint.gradient = image.gradient;
    mesh_.Clear();
    ShapeMesher::Build(shape, paint, mesh_);
    if (image.type == Image::Type::Filled) {
        if (image.fillMethod == Image::FillMethod::Radial360)
            MeshClipper::FillRadial360(mesh_, shape.rect, image.fillOrigin, image.fillAmount, image.fillClockwise);
        else
            MeshClipper::FillLinear(mesh_, shape.rect, image.fillMethod == Image::FillMethod::Horizontal,
                                    image.fillOrigin, image.fillAmount);
    }
    if (dissolveFactor <= 0 || texture) {
        out_.Add(mesh_, m, alpha * (texture ? 1 - dissolveFactor : 1), texture);
        return;
    }
    // Dissolving: the shape through the noise mask, then the coloured edge band.
    if (SDL_Texture* base = DissolveTexture(*dissolve, false)) out_.Add(mesh_, m, alpha, base);
    if (SDL_Texture* edge = DissolveTexture(*dissolve, true)) {
        Color ec = dissolve->color;
        for (auto& v : mesh_.vertices) {
            float coverage = color.a > 0 ? v.c.a / color.a : 0;
            v.c = {ec.r, ec.g, ec.b, ec.a * coverage};
        }
        out_.Add(mesh_, m, alpha, edge, dissolve->additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
}

void SceneDrawer::DrawText(const Text& text, const Element& e, const Affine& m, float alpha) {
    if (text.text.empty() || text.color.a * alpha <= 0 || text.maxVisibleCharacters == 0) return;
    Rect r = e.rect();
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
        std::string s = shown == run.charCount ? run.text : Prefix(run.text, shown);
        if (Blank(s)) continue;
        int px = RasterSize(run.size * pixelScale);
        int tw = 0, th = 0;
        SDL_Texture* tex = TextTexture(static_cast<int>(run.face), px, s, tw, th);
        if (!tex) continue;
        float k = px / run.size;  // texture pixels per layout unit
        float w = tw / k, h = th / k;
        Vector2 tl = run.topLeft;
        Color base = text.color;
        if (run.color) base = {run.color->r, run.color->g, run.color->b, run.color->a * text.color.a};
        Vector2 corners[4] = {{tl.x, tl.y - h}, {tl.x, tl.y}, {tl.x + w, tl.y}, {tl.x + w, tl.y - h}};
        Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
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
        float flip = p.shape == ParticleSystem::Shape::Rect ? std::max(0.15f, std::fabs(std::cos(p.flip))) : 1;
        Affine pm = m * Affine::TRS(p.position, p.rotation, {flip, 1});
        float sx = pm.ScaleX(), sy = pm.ScaleY();
        if (!(sx > 1e-6f) || !(sy > 1e-6f)) continue;
        ShapeMesher::Shape shape;
        shape.kind = p.shape == ParticleSystem::Shape::Circle ? Sprite::Shape::Circle : Sprite::Shape::Rect;
        shape.rect = {-p.width / 2, -p.height / 2, p.width, p.height};
        shape.pixel = {1 / sx, 1 / sy};
        shape.featherRect = true;
        ShapeMesher::Paint paint;
        paint.color = p.color.WithAlpha(1);
        mesh_.Clear();
        ShapeMesher::Build(shape, paint, mesh_);
        out_.Add(mesh_, pm, a);
    }
}

SDL_Texture* SceneDrawer::FileTexture(const std::string& file, int width, int height, int& texW, int& texH) {
    std::filesystem::path rel(file);
    bool svg = rel.extension() == ".svg" || rel.extension() == ".SVG";
    int qw = std::clamp((width + 15) / 16 * 16, 16, 2048), qh = std::clamp((height + 15) / 16 * 16, 16, 2048);
    std::string key = svg ? "f|" + file + "|" + std::to_string(qw) + "x" + std::to_string(qh) : "f|" + file;
    const TextureCache::Entry* entry = textures_.Find(key);
    if (!entry) {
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
        entry = textures_.Insert(key, surface);
    }
    texW = entry->width;
    texH = entry->height;
    return entry->texture;
}

SDL_Texture* SceneDrawer::TextTexture(int face, int pixels, const std::string& text, int& texW, int& texH) {
    std::string key = "t|" + std::to_string(face) + "|" + std::to_string(pixels) + "|" + text;
    const TextureCache::Entry* entry = textures_.Find(key);
    if (!entry) {
        SDL_Surface* surface = nullptr;
        if (TTF_Font* font = layouter_.fonts().Get(static_cast<FontFace>(face), pixels))
            surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        entry = textures_.Insert(key, surface);
    }
    texW = entry->width;
    texH = entry->height;
    return entry->texture;
}

SDL_Texture* SceneDrawer::DissolveTexture(const Dissolve& d, bool edge) {
    int cells = std::clamp(static_cast<int>(std::lround(d.cells)), 1, 32);
    int q = static_cast<int>(std::lround(std::clamp(d.factor, 0.0f, 1.0f) * 128));
    int ew = static_cast<int>(std::lround(std::clamp(d.edgeWidth, 0.0f, 1.0f) * 100));
    std::string key = "d|" + std::to_string(d.seed) + "|" + std::to_string(cells) + "|" + std::to_string(q) + "|" +
                      std::to_string(ew) + (edge ? "|e" : "|b");
    if (const auto* entry = textures_.Find(key)) return entry->texture;
    const auto& field = NoiseField(d.seed, cells);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kNoiseSize, kNoiseSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    float f = q / 128.0f, band = ew / 100.0f, soft = 0.02f;
    for (int y = 0; y < kNoiseSize; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < kNoiseSize; ++x) {
            float n = field[y * kNoiseSize + x];
            float keep = Ramp(n, f, soft);
            float a = edge ? keep * (1 - Ramp(n, f + band, soft)) : keep;
            if (edge && f <= 0) a = 0;
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
    return textures_.Insert(key, s)->texture;
}

}  // namespace platform
