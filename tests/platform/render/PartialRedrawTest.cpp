// Redrawing only the changed rectangles must give exactly the pixels of a
// whole redraw, whatever moves: fills, rounded and outlined shapes, turned,
// squashed and partly filled pictures, a turning wheel slice, masks,
// dissolves, group fades, particles, revealed text, reordered and hidden
// siblings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RedrawCheck.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dissolve.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform::test {
namespace {

// A busy scene whose every part changes on its own rhythm; Step(f) sets frame f.
class BusyScene {
public:
    explicit BusyScene(Scene& scene) : root_(scene.root()) {
        auto& bg = Add(root_, {540, 960}, {1080, 1920});
        bg.AddComponent<Image>(Color::FromHex("#20242c"));
        slider_ = &Add(root_, {200, 1700}, {180, 120});
        slider_->AddComponent<Image>(Color{0.9f, 0.3f, 0.2f, 1});
        tile_ = &Add(root_, {540, 1500}, {200, 200});
        tile_->AddComponent<Image>(Color{0.2f, 0.7f, 0.3f, 1}, Sprite::Rounded("tile", 24));
        Add(*tile_, {0, 0}, {200, 200}).AddComponent<Text>("W", 120, Color::White());
        outline_ = &Add(root_, {850, 1500}, {220, 160});
        outline_->AddComponent<Image>(Color::White(), Sprite::Outline("outline", 30, 6));
        spinner_ = &Add(root_, {250, 1250}, {160, 90});
        spinner_->AddComponent<Image>(Color{0.3f, 0.5f, 1, 0.8f}, Sprite::Rounded("spin", 20));
        auto& radial = Add(root_, {540, 1250}, {200, 200});
        radial_ = &radial.AddComponent<Image>(Color{1, 0.8f, 0.1f, 1}, Sprite::Circle("dot"));
        radial_->type = Image::Type::Filled;
        radial_->fillMethod = Image::FillMethod::Radial360;
        // A wheel's slice, turning (a flat core and a textured edge band).
        wheel_ = &Add(root_, {850, 1050}, {300, 300});
        auto& slice = wheel_->AddComponent<Image>(Color{0.95f, 0.4f, 0.6f, 1}, Sprite::Circle("slice"));
        slice.type = Image::Type::Filled;
        slice.fillMethod = Image::FillMethod::Radial360;
        slice.fillOrigin = 2;
        slice.fillAmount = 0.125f;
        // A turned slice dissolving in and out with its edge band (painted on the target's grid).
        flash_ = &Add(root_, {300, 1250}, {340, 340});
        flash_->localEulerAngles = {0, 0, -22.5f};
        auto& flash = flash_->AddComponent<Image>(Color::White(), Sprite::Circle("flash"));
        flash.type = Image::Type::Filled;
        flash.fillMethod = Image::FillMethod::Radial360;
        flash.fillOrigin = 2;
        flash.fillAmount = 0.3f;
        flashDissolve_ = &flash_->AddComponent<Dissolve>(0.5f, Color{0.4f, 0.9f, 1, 0.8f}, false);
        auto& bar = Add(root_, {850, 1250}, {260, 60});
        bar_ = &bar.AddComponent<Image>(Color{0.1f, 0.9f, 0.9f, 1});
        bar_->type = Image::Type::Filled;
        auto& mask = Add(root_, {540, 950}, {500, 220});
        mask.AddComponent<Image>(Color{0.15f, 0.15f, 0.2f, 1});
        mask.AddComponent<Mask>();
        masked_ = &Add(mask, {0, 0}, {300, 160});
        masked_->AddComponent<Image>(Color{0.8f, 0.2f, 0.8f, 1}, Sprite::Rounded("m", 40));
        Add(*masked_, {0, 0}, {300, 160}).AddComponent<Text>("Masked", 60, Color::White());
        auto& melt = Add(root_, {250, 650}, {260, 260});
        melt.AddComponent<Image>(Color{0.9f, 0.5f, 0.1f, 1}, Sprite::Rounded("melt", 50));
        dissolve_ = &melt.AddComponent<Dissolve>();
        dissolve_->color = Color{1, 1, 0.6f, 1};
        auto& group = Add(root_, {800, 650}, {300, 300});
        group_ = &group.AddComponent<CanvasGroup>();
        Add(group, {-40, 0}, {200, 200}).AddComponent<Image>(Color{0.9f, 0.9f, 0.9f, 1}, Sprite::Ring("ring", 20));
        Add(group, {40, 20}, {160, 160}).AddComponent<Image>(Color{0.2f, 0.3f, 0.9f, 0.7f});
        auto& shaded = Add(root_, {540, 380}, {500, 120});
        shaded.AddComponent<Image>(Color::White()).gradient = Image::Gradient{Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, false};
        shaded_ = &shaded;
        auto& line = Add(root_, {540, 220}, {1000, 100});
        text_ = &line.AddComponent<Text>("Revealed one letter at a time", 56, Color{0.95f, 0.95f, 0.8f, 1});
        for (int i = 0; i < 3; ++i) {
            auto& e = Add(root_, {380.0f + 60 * i, 1050}, {200, 200});
            e.AddComponent<Image>(Color{0.3f * i, 0.8f, 1 - 0.3f * i, 1}, Sprite::Rounded("stack", 30));
            stack_.push_back(&e);
        }
        // Still, stretched and turned pictures that a small box keeps crossing.
        auto& squashed = Add(root_, {540, 1800}, {700, 120});
        squashed.AddComponent<Text>("Stretched still", 90, Color{0.7f, 1, 0.7f, 1});
        squashed.localScale = {1.37f, 0.61f, 1};
        auto& turned = Add(root_, {540, 1630}, {420, 110});
        turned.AddComponent<Image>(Color{0.6f, 0.6f, 1, 1}, Sprite::Rounded("turned", 30));
        turned.localEulerAngles = {0, 0, 9};
        // Large rounded shapes, drawn as flat pieces and corners.
        panel_ = &Add(root_, {540, 1400}, {760, 420});
        panel_->AddComponent<Image>(Color{0.95f, 0.9f, 0.7f, 1}, Sprite::Rounded("panel", 44));
        panel_->SetAsFirstSibling();
        bg.SetAsFirstSibling();
        auto& frame = Add(root_, {540, 820}, {940, 330});
        frame.AddComponent<Image>(Color{0.4f, 1, 0.8f, 1}, Sprite::Outline("frame", 36, 7.5f));
        crosser_ = &Add(root_, {540, 1700}, {40, 260});
        crosser_->AddComponent<Image>(Color{1, 1, 1, 0.5f});
        auto& confetti = Add(root_, {540, 500}, {10, 10});
        particles_ = &confetti.AddComponent<ParticleSystem>();
        particles_->seed = 7;
        particles_->burstCount = 40;
        particles_->speed = {500, 900};
    }

    void Step(int f) {
        slider_->SetPosition({200.0f + 9 * f, 1700});
        crosser_->SetPosition({150.0f + 23 * f % 800, 1700});
        panel_->GetComponent<Image>()->color.a = f / 8 % 2 ? 0.6f : 1;
        tile_->localScale = {1, std::fabs(std::cos(f * 0.11f)), 1};
        outline_->GetComponent<Image>()->color = f / 10 % 2 ? Color{1, 0.4f, 0.4f, 1} : Color::White();
        spinner_->localEulerAngles = {0, 0, f * 7.0f};
        wheel_->localEulerAngles = {0, 0, f * -13.0f};
        spinner_->localScale = {1 + 0.3f * std::sin(f * 0.2f), 1 + 0.3f * std::sin(f * 0.2f), 1};
        radial_->fillAmount = (f % 40) / 40.0f;
        bar_->fillAmount = (f % 25) / 24.0f;
        masked_->SetPosition({-320.0f + 11 * f % 640, 40 * std::sin(f * 0.1f)});
        dissolve_->SetFactor((f % 50) / 49.0f);
        flashDissolve_->SetFactor(f % 40 < 20 ? 1 - (f % 20) / 19.0f : (f % 20) / 19.0f);
        if (f / 20 % 3 == 2) flash_->localEulerAngles = {0, 0, -22.5f - f * 3.0f};
        group_->alpha = 0.5f + 0.5f * std::cos(f * 0.15f);
        shaded_->SetPosition({540, 380.0f + 5 * (f % 20)});
        text_->maxVisibleCharacters = f / 2 % 32;
        if (f % 15 == 0) stack_[(f / 15) % 3]->SetAsLastSibling();
        stack_[1]->SetActive(f / 7 % 3 != 2);
        if (f % 30 == 1) particles_->Play();
    }

private:
    static Element& Add(Element& parent, Vector2 at, Vector2 size) {
        auto& e = parent.AddChild("part");
        e.SetSize(size).SetPosition(at);
        // Children of the root are placed from the canvas corner; nested parts keep the default
        // anchor, and their offsets are relative to the parent.
        if (&parent == &parent.scene().root()) e.SetAnchor({0, 0});
        return e;
    }

    Element& root_;
    Element *slider_, *crosser_, *panel_, *tile_, *outline_, *spinner_, *wheel_, *masked_, *shaded_, *flash_;
    Image *radial_, *bar_;
    Dissolve *dissolve_, *flashDissolve_;
    CanvasGroup* group_;
    Text* text_;
    ParticleSystem* particles_;
    std::vector<Element*> stack_;
};

TEST(PartialRedraw, EveryFrameMatchesAWholeRedrawAtSeveralSizes) {
    struct Case {
        int width, height, frames;
    };
    // The middle size has other proportions than the 1080 x 1920 layout, so edges fall on
    // fractions of a pixel; the last maps one unit to one pixel.
    for (Case c : {Case{540, 960, 120}, Case{601, 900, 60}, Case{1080, 1920, 40}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Scene scene;
        BusyScene busy(scene);
        testing_support::RedrawCheck check(scene, c.width, c.height);
        // The order matters: Step sets the values, Frame lets the scene take them in, and only
        // then are the two redraws compared. An empty string means no difference.
        for (int f = 0; f < c.frames; ++f) {
            busy.Step(f);
            scene.Frame();
            std::string diff = check.Compare();
            ASSERT_EQ(diff, "");
        }
        // The scheme was really used: many frames redrew only part of the target.
        EXPECT_GT(check.partialFrames(), c.frames / 4);
    }
}

// A wheel standing still, its slices, their turned icons and the spokes
// between them, while one slice dissolves: the turned pictures it touches are
// mapped straight into the target, whose pixels do not depend on the clip,
// so only the dissolving slice is redrawn, not the whole wheel.
TEST(PartialRedraw, ADissolvingSliceRedrawsItselfNotTheTurnedPicturesAroundIt) {
    Scene scene;
    auto& bg = scene.root().AddChild("bg");
    bg.SetAnchor({0, 0}).SetSize({1080, 1920}).SetPosition({540, 960});
    bg.AddComponent<Image>(Color::FromHex("#f6f6f3"));
    auto& wheel = scene.root().AddChild("wheel");
    wheel.SetAnchor({0, 0}).SetSize({800, 800}).SetPosition({540, 900});
    Dissolve* melting = nullptr;
    for (int i = 0; i < 8; ++i) {
        auto& slice = wheel.AddChild("slice");
        slice.SetSize({800, 800}).SetPosition({0, 0});
        slice.localEulerAngles = {0, 0, -45.0f * i};
        auto& image = slice.AddComponent<Image>(Color{0.2f + 0.1f * i, 0.6f, 0.9f - 0.1f * i, 1}, Sprite::Circle("slice"));
        image.type = Image::Type::Filled;
        image.fillMethod = Image::FillMethod::Radial360;
        image.fillOrigin = 2;
        image.fillAmount = 0.125f;
        auto& icon = slice.AddChild("icon");
        icon.SetSize({90, 60}).SetPosition({110, 260});
        icon.localEulerAngles = {0, 0, -22.5f};
        icon.AddComponent<Image>(Color::White(), Sprite::Rounded("icon", 12));
        if (i == 3) melting = &slice.AddComponent<Dissolve>(0.5f, Color{1, 1, 0.6f, 1}, false);
        // The spoke between two slices: a thin picture from the centre to the rim, all meeting at the centre.
        auto& spoke = wheel.AddChild("spoke");
        spoke.SetSize({400, 10}).SetPosition({200 * std::cos(0.7853982f * i), 200 * std::sin(0.7853982f * i)});
        spoke.localEulerAngles = {0, 0, 45.0f * i};
        spoke.AddComponent<Image>(Color::White(), Sprite::Rounded("spoke", 5));
    }
    testing_support::RedrawCheck check(scene, 1080, 1920);
    ASSERT_EQ(check.Compare(), "");
    for (int f = 1; f <= 12; ++f) {
        melting->SetFactor(f / 13.0f);
        scene.Frame();
        ASSERT_EQ(check.Compare(), "");
        // One slice of eight is about an eighth of the wheel's box (640,000 pixels), with its icon.
        EXPECT_LT(check.partialFrame().pixels, 160000u) << "frame " << f;
    }
}

TEST(PartialRedraw, NothingChangedDrawsNothing) {
    Scene scene;
    BusyScene busy(scene);
    busy.Step(3);
    Renderer renderer(scene);
    ASSERT_TRUE(renderer.RenderOffscreen(540, 960));
    EXPECT_TRUE(renderer.lastFrame().drawn);
    // Neither Step nor Frame runs between these calls, so the draw list stays the same and the
    // earlier picture is kept.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(renderer.RenderOffscreen(540, 960));
        EXPECT_FALSE(renderer.lastFrame().drawn);
    }
    // A new size or background is drawn whole.
    renderer.background = Color::Black();
    // Only the background differs here, yet all 518400 pixels must be counted as redrawn.
    ASSERT_TRUE(renderer.RenderOffscreen(540, 960));
    EXPECT_EQ(renderer.lastFrame().pixels, 540u * 960u);
}

}  // namespace
}  // namespace platform::test
