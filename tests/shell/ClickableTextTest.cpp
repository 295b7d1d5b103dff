// Tapping the links of a clickable text opens their addresses.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeUrlOpener.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/TextLayouter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/mainpage/ClickableText.h"

using platform::Vector2;
using Scripts::Effect::ClickableText;

namespace {

constexpr const char* kTerms = "https://example.org/terms";
constexpr const char* kPrivacy = "https://example.org/privacy";

class ClickableTextTest : public ::testing::Test {
protected:
    platform::Scene scene;
    platform::InputSystem input{scene};
    std::shared_ptr<platform::FakeUrlOpener> opener = std::make_shared<platform::FakeUrlOpener>();
    std::vector<std::string> logged;
    platform::Log::Hook previousLog;
    platform::Element* panel = nullptr;
    platform::Text* text = nullptr;

    void SetUp() override {
        platform::UrlOpener::SetCurrent(opener);
        previousLog = platform::Log::SetCapture([this](platform::LogLevel, const std::string& line) { logged.push_back(line); });
        // A consent-style panel: a background that catches taps, and on it
        // a wrapped text with two links.
        panel = &scene.root().AddChild("Panel");
        panel->SetAnchor({0, 0}).SetSize({1000, 600}).SetPosition({540, 960});
        panel->AddComponent<platform::Image>(platform::Color::White());
        auto& e = panel->AddChild("Description");
        e.SetAnchor({0.5f, 0.5f}).SetSize({900, 400}).SetPosition({0, 0});
        text = &e.AddComponent<platform::Text>(
            std::string("By playing you accept the <link=\"") + kTerms + "\">terms of use</link> and the <link=\"" +
                kPrivacy + "\">privacy policy</link> of this game.",
            56, platform::Color::Black());
        e.AddComponent<ClickableText>();
    }
    void TearDown() override {
        platform::Log::SetCapture(previousLog);
        platform::UrlOpener::SetCurrent(nullptr);
    }

    // Canvas centres of the laid-out areas of link `id` (or of the plain runs when empty).
    std::vector<Vector2> Areas(const std::string& id) {
        const auto& layout = platform::TextLayouter::Shared().Layout(*text, text->element().rect());
        const auto toCanvas = text->element().LocalToWorld();
        std::vector<Vector2> out;
        if (id.empty()) {
            for (auto& run : layout.runs)
                if (run.link < 0)
                    out.push_back(toCanvas.Apply({run.topLeft.x + run.width / 2, run.topLeft.y - run.height / 2}));
            return out;
        }
        for (auto& link : layout.links)
            if (link.id == id)
                for (auto& r : link.rects) out.push_back(toCanvas.Apply(r.center()));
        return out;
    }
};

TEST_F(ClickableTextTest, ATapOnEachLinkOpensItsAddressAndLogsIt) {
    for (const char* id : {kTerms, kPrivacy}) {
        const auto areas = Areas(id);
        ASSERT_FALSE(areas.empty()) << id;
        for (Vector2 p : areas) {
            opener->opened.clear();
            input.ClickAt(p);
            EXPECT_EQ(opener->opened, std::vector<std::string>{id}) << id << " at " << p.x << "," << p.y;
        }
        EXPECT_EQ(logged.back(), std::string("link clicked: ") + id);
    }
}

TEST_F(ClickableTextTest, PlainWordsTheBackgroundAndACoveredLinkOpenNothing) {
    const auto plain = Areas("");
    ASSERT_GE(plain.size(), 2u);
    for (Vector2 p : plain) input.ClickAt(p);
    input.ClickAt({540, 960 + 280});  // the panel's background above the text
    EXPECT_TRUE(opener->opened.empty());

    // A popup drawn over the panel takes the tap.
    auto& cover = scene.root().AddChild("Popup");
    cover.SetAnchor({0, 0}).SetSize({1080, 1920}).SetPosition({540, 960});
    cover.AddComponent<platform::Image>(platform::Color{0, 0, 0, 0.5f});
    input.ClickAt(Areas(kTerms).front());
    EXPECT_TRUE(opener->opened.empty());
    for (auto& line : logged) EXPECT_EQ(line.find("link clicked"), std::string::npos) << line;
}

TEST_F(ClickableTextTest, OnlyThePrimaryButtonOpensALink) {
    input.SetScreen(platform::Letterbox(1080, 1920));  // window points = canvas units, y down
    const Vector2 p = Areas(kPrivacy).front();
    auto press = [&](Uint8 button) {
        SDL_Event e{};
        e.button.button = button;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(1920 - p.y);
        e.type = SDL_MOUSEBUTTONDOWN;
        input.HandleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        input.HandleEvent(e);
    };
    press(SDL_BUTTON_RIGHT);
    press(SDL_BUTTON_MIDDLE);
    EXPECT_TRUE(opener->opened.empty());
    press(SDL_BUTTON_LEFT);
    EXPECT_EQ(opener->opened, std::vector<std::string>{kPrivacy});
}

}  // namespace
