#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/TextLayouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinkClickHandler.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

class InputSystemTest : public ::testing::Test {
protected:
    Scene scene;
    InputSystem input{scene};
    std::vector<std::string> clicks;

    Element& Make(const std::string& name, Vector2 centre, Vector2 size, Element* parent = nullptr) {
        auto& e = (parent ? *parent : scene.root()).AddChild(name);
        e.SetAnchor(parent ? Vector2{0.5f, 0.5f} : Vector2{0, 0}).SetSize(size).SetPosition(centre);
        return e;
    }
    Button& MakeButton(const std::string& name, Vector2 centre, Vector2 size, Element* parent = nullptr) {
        auto& e = Make(name, centre, size, parent);
        e.AddComponent<Image>(Color::White());
        auto& b = e.AddComponent<Button>();
        b.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
};

TEST_F(InputSystemTest, TheTopmostTargetWins) {
    MakeButton("below", {540, 960}, {400, 400});
    MakeButton("above", {540, 960}, {200, 200});
    EXPECT_TRUE(input.ClickAt({540, 960}));
    EXPECT_TRUE(input.ClickAt({540 + 150, 960}));
    EXPECT_FALSE(input.ClickAt({100, 100}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));
}

TEST_F(InputSystemTest, AGraphicWithoutAButtonPassesThePressToTheNearestAncestorButton) {
    auto& parent = MakeButton("key", {540, 960}, {300, 300});
    auto& label = Make("label", {0, 0}, {200, 100}, &parent.element());
    label.AddComponent<Image>(Color::White());
    MakeButton("inner", {0, 120}, {60, 60}, &parent.element());
    EXPECT_EQ(input.Raycast({540, 960}), &label);
    EXPECT_TRUE(input.ClickAt({540, 960}));
    EXPECT_TRUE(input.ClickAt({540, 1080}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"key", "inner"}));
}

TEST_F(InputSystemTest, GroupsThatDoNotReceiveLetClicksThrough) {
    struct Case {
        bool blocksRaycasts, interactable;
        const char* expected;
    } cases[] = {{true, true, "cover"}, {false, true, "under"}, {true, false, "under"}};
    for (auto& c : cases) {
        Scene s;
        InputSystem in(s);
        std::string got;
        auto make = [&](const char* name) {
            auto& e = s.root().AddChild(name);
            e.SetAnchor({0, 0}).SetSize({400, 400}).SetPosition({540, 960});
            e.AddComponent<Image>();
            e.AddComponent<Button>().AddListener([&got, name] { got = name; });
            return &e;
        };
        make("under");
        auto* cover = make("cover");
        auto& g = cover->AddComponent<CanvasGroup>();
        g.blocksRaycasts = c.blocksRaycasts;
        g.interactable = c.interactable;
        in.ClickAt({540, 960});
        EXPECT_EQ(got, c.expected) << c.blocksRaycasts << c.interactable;
    }
}

TEST_F(InputSystemTest, AReleaseOutsideThePressedButtonDoesNotClick) {
    auto& b = MakeButton("b", {540, 960}, {200, 200});
    input.PointerDown({540, 960});
    EXPECT_TRUE(b.pressed());
    EXPECT_FLOAT_EQ(b.element().localScale.x, 0.95f);
    EXPECT_FALSE(input.PointerUp({900, 300}));
    EXPECT_FALSE(b.pressed());
    EXPECT_FLOAT_EQ(b.element().localScale.x, 1.0f);
    // Released over another button: neither clicks.
    MakeButton("other", {200, 200}, {100, 100});
    input.PointerDown({540, 960});
    EXPECT_FALSE(input.PointerUp({200, 200}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputSystemTest, ANonInteractableButtonNeitherClicksNorLetsThePressThrough) {
    MakeButton("under", {540, 960}, {400, 400});
    auto& top = MakeButton("top", {540, 960}, {200, 200});
    top.interactable = false;
    input.PointerDown({540, 960});
    EXPECT_FALSE(top.pressed());
    EXPECT_FALSE(input.PointerUp({540, 960}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputSystemTest, HiddenNonTargetMaskedAndRotatedElementsAreHitAsDrawn) {
    auto& hidden = MakeButton("hidden", {200, 200}, {200, 200});
    hidden.element().SetActive(false);
    EXPECT_FALSE(input.ClickAt({200, 200}));

    MakeButton("under", {540, 960}, {400, 400});
    auto& glass = Make("glass", {540, 960}, {400, 400});
    glass.AddComponent<Image>().raycastTarget = false;
    EXPECT_TRUE(input.ClickAt({540, 960}));

    auto& window = Make("window", {540, 1500}, {200, 200});
    window.AddComponent<Mask>();
    MakeButton("wide", {0, 0}, {800, 100}, &window);
    EXPECT_TRUE(input.ClickAt({540 + 90, 1500}));
    EXPECT_FALSE(input.ClickAt({540 + 300, 1500}));

    auto& bar = MakeButton("bar", {540, 400}, {600, 40});
    bar.element().localEulerAngles.z = 90;
    EXPECT_FALSE(input.ClickAt({540 + 250, 400}));
    EXPECT_TRUE(input.ClickAt({540, 400 + 250}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"under", "wide", "bar"}));
}

TEST_F(InputSystemTest, ClickElementGoesThroughTheSamePath) {
    auto& key = MakeButton("key", {300, 300}, {100, 100});
    EXPECT_TRUE(input.ClickElement(key.element()));
    MakeButton("popup", {300, 300}, {600, 600});
    EXPECT_TRUE(input.ClickElement(key.element()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"key", "popup"}));
}

TEST_F(InputSystemTest, AButtonDestroyedWhilePressedIsForgotten) {
    auto& b = MakeButton("b", {540, 960}, {200, 200});
    input.PointerDown({540, 960});
    scene.Destroy(b.element());
    scene.Frame();
    EXPECT_FALSE(input.PointerUp({540, 960}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputSystemTest, WindowMouseEventsMapThroughTheLetterbox) {
    MakeButton("b", {720, 960}, {200, 200});
    input.SetScreen(Letterbox(1000, 1000));  // a 1440-unit canvas, its centre at window (500, 500)
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 500;
    e.button.y = 500;
    EXPECT_TRUE(input.HandleEvent(e));
    e.type = SDL_MOUSEBUTTONUP;
    EXPECT_TRUE(input.HandleEvent(e));
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = 500 + 80;  // 80 window points = 154 canvas units: outside
    input.HandleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    input.HandleEvent(e);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

TEST_F(InputSystemTest, KeyboardTextAndNamedKeysReachTheCallbacks) {
    std::u16string typed;
    std::vector<InputSystem::Key> keys;
    input.onCharacter = [&](char16_t c) { typed.push_back(c); };
    input.onKey = [&](InputSystem::Key k) { keys.push_back(k); };
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "a\xc4\xb1\xc3\xa9");  // a, dotless i, e acute
    input.HandleEvent(e);
    EXPECT_EQ(typed, u"a\u0131\u00e9");
    auto key = [&](SDL_Keycode k, int repeat = 0) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = k;
        ev.key.repeat = static_cast<Uint8>(repeat);
        return input.HandleEvent(ev);
    };
    EXPECT_TRUE(key(SDLK_BACKSPACE));
    EXPECT_TRUE(key(SDLK_BACKSPACE, 1));  // held Backspace keeps deleting
    EXPECT_TRUE(key(SDLK_RETURN));
    key(SDLK_RETURN, 1);                   // a held Enter submits once
    EXPECT_TRUE(key(SDLK_KP_ENTER));
    EXPECT_TRUE(key(SDLK_ESCAPE));
    EXPECT_FALSE(key(SDLK_a));
    using K = InputSystem::Key;
    EXPECT_EQ(keys, (std::vector<K>{K::Backspace, K::Backspace, K::Enter, K::Enter, K::Escape}));
}

TEST_F(InputSystemTest, TappingALinkReportsItsId) {
    auto& e = Make("terms", {540, 960}, {900, 200});
    e.AddComponent<Text>("Read the <link=\"terms\">terms</link> and <link=\"privacy\">privacy</link>", 48,
                         Color::Black());
    std::vector<std::string> links;
    input.onLink = [&](const std::string& id) { links.push_back(id); };
    // Sweep across the line: both links are found, in order, and the plain words between are not links.
    std::vector<std::string> seen;
    int plain = 0;
    for (float x = 100; x < 1000; x += 4) {
        size_t before = links.size();
        input.ClickAt({x, 960});
        if (links.size() == before) ++plain;
        else if (seen.empty() || seen.back() != links.back()) seen.push_back(links.back());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"terms", "privacy"}));
    EXPECT_GT(plain, 50);
    size_t before = links.size();
    input.ClickAt({540, 1400});
    EXPECT_EQ(links.size(), before);
}

struct RecordingLinkHandler : LinkClickHandler {
    std::vector<std::string>* heard = nullptr;
    void OnLinkClick(const std::string& id) override { heard->push_back("handler " + id); }
};

// The canvas centre of the first area of link `id` of `t`.
Vector2 LinkCentre(const Text& t, const std::string& id) {
    const auto& layout = TextLayouter::Shared().Layout(t, t.element().rect());
    for (auto& l : layout.links)
        if (l.id == id) return t.element().LocalToWorld().Apply(l.rects.at(0).center());
    ADD_FAILURE() << "no link " << id;
    return {};
}

TEST_F(InputSystemTest, ALinkTapGoesToTheHandlersOnItsTextThenToOnLink) {
    std::vector<std::string> heard;
    auto& under = MakeButton("under", {540, 960}, {1000, 400});
    auto& e = Make("text", {0, 0}, {900, 200}, &under.element());
    auto& t = e.AddComponent<Text>("See <link=\"a\">first</link> or <link=\"b\">second</link>", 48, Color::Black());
    auto& handler = e.AddComponent<RecordingLinkHandler>();
    handler.heard = &heard;
    Make("other", {540, 300}, {300, 100}).AddComponent<RecordingLinkHandler>().heard = &heard;
    input.onLink = [&](const std::string& id) { heard.push_back("onLink " + id); };
    const Vector2 a = LinkCentre(t, "a"), b = LinkCentre(t, "b");
    EXPECT_FALSE(input.ClickAt(a));  // the link drawn over the button takes the tap
    input.ClickAt(b);
    input.PointerDown(a);  // pressed on one link, released on the other: no tap
    input.PointerUp(b);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(input.ClickAt({540, 960 + 150}));  // beside the text the button still clicks
    handler.SetEnabled(false);
    input.ClickAt(a);
    EXPECT_EQ(heard, (std::vector<std::string>{"handler a", "onLink a", "handler b", "onLink b", "onLink a"}));
}

TEST_F(InputSystemTest, LinksCoveredOrMaskedAwayAreNotTapped) {
    std::vector<std::string> links;
    input.onLink = [&](const std::string& id) { links.push_back(id); };
    auto& window = Make("window", {540, 960}, {200, 200});
    window.AddComponent<Mask>();
    auto& e = Make("text", {0, 0}, {900, 200}, &window);
    auto& t = e.AddComponent<Text>("<link=\"wide\">a link wider than its window</link>", 48, Color::Black());
    const auto& area = TextLayouter::Shared().Layout(t, e.rect()).links.at(0).rects.at(0);
    const Vector2 inside = {540, 960}, outside = e.LocalToWorld().Apply({area.x + 10, area.center().y});
    ASSERT_LT(outside.x, 540 - 100);
    input.ClickAt(outside);
    input.ClickAt(inside);
    EXPECT_EQ(links, (std::vector<std::string>{"wide"}));
    auto& popup = Make("popup", {540, 960}, {1080, 1920});
    popup.AddComponent<Image>(Color::White());
    input.ClickAt(inside);
    popup.AddComponent<CanvasGroup>().blocksRaycasts = false;  // a see-through overlay lets it through
    input.ClickAt(inside);
    EXPECT_EQ(links, (std::vector<std::string>{"wide", "wide"}));
}

}  // namespace
}  // namespace platform
