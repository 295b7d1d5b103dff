// Texts of the screens fit where the layout puts them, in every shipped
// language: measured on the laid-out text, as it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/KeyboardButton.h"
#include "core/KeyboardManager.h"
#include "core/Languages.h"
#include "core/SubmitNotificationCheck.h"
#include "core/TutorialPopupPanel.h"
#include "platform/services/DesktopShareSheet.h"
#include "shell/friends/ShareSheetPanel.h"
#include "economy/RewardedPanelController.h"
#include "ui/ThemeManager.h"
#include "platform/Element.h"
#include "platform/render/TextLayouter.h"
#include "platform/ui/Text.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "TestGame.h"

using testing_support::TestGame;

namespace {

// The smaller coordinates are in x0 and y0, the larger in x1 and y1. A gap between two boxes is
// therefore one's low edge minus the other's high edge, and comes out negative when they overlap.
struct Box {
    float x0, y0, x1, y1;
};

// Starts as a point at the first corner and widens over all of them, so the order of the corners
// does not matter.
Box ElementBox(const platform::Element& e) {
    auto c = e.GetWorldCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (auto& p : c) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
}

// The laid-out text of `t`, in canvas units (elements at scale 1).
struct Laid {
    // Bounds of the text itself, not of the element that holds it.
    Box box;
    int lines = 0;
    // The size the layout settled on, which is what the readability limits below are about.
    float fontSize = 0;
};

// The layouter answers in the element's own coordinates, and this moves its bounds by the distance
// between the local rect's corner and the world box's corner. With a rect starting at -100 and a
// world box at 220, bounds at -80 land on 240. Nothing is scaled, so an element at another scale
// would give a wrong box.
Laid Lay(platform::Text& t) {
    const auto& e = t.element();
    const platform::Rect r = e.rect();
    const auto& layout = platform::TextLayouter::Shared().Layout(t, r);
    const Box world = ElementBox(e);
    const float dx = world.x0 - r.x, dy = world.y0 - r.y;
    Laid out;
    out.box = {layout.bounds.x + dx, layout.bounds.y + dy, layout.bounds.xMax() + dx, layout.bounds.yMax() + dy};
    out.fontSize = layout.fontSize;
    std::vector<float> tops;
    // One line may be made of several runs, so only tops at least 1 unit away from those already
    // noted count as a new line. A text without runs has 0 lines.
    for (auto& run : layout.runs)
        if (std::none_of(tops.begin(), tops.end(), [&](float y) { return std::fabs(y - run.topLeft.y) < 1; }))
            tops.push_back(run.topLeft.y);
    out.lines = static_cast<int>(tops.size());
    return out;
}

// Follows the path from the root by child names, whether or not the elements are active. Among
// siblings of the same name the last one wins, and an empty path gives the root. A missing part
// throws with the full path, which fails the test with a readable reason.
platform::Element& At(TestGame& game, const std::string& path) {
    platform::Element* e = &game.scene().root();
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        platform::Element* next = nullptr;
        for (const auto& child : e->children())
            if (child->name() == part) next = child.get();
        if (!next) throw std::runtime_error("no element " + path);
        e = next;
        // Steps past the slash, or to the end of the path after its last part. For "UI/Pages"
        // start goes 0, 3, 8, and 8 ends the loop.
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return *e;
}

// A missing element throws in At, but the component is not checked: the path must lead to an
// element that has a Text.
platform::Text& TextAt(TestGame& game, const std::string& path) { return *At(game, path).GetComponent<platform::Text>(); }

TestGame::Options In(const std::string& language) {
    TestGame::Options o;
    o.language = language;
    return o;
}

// Taken from the game's own code list, so a language added there is measured by every test below.
// The list is built on the first call and shared afterwards.
const std::vector<std::string>& Languages() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> out;
        for (auto code : Scripts::Util::Languages::kCodes) out.emplace_back(code);
        return out;
    }();
    return codes;
}

}  // namespace

// The submit key's warning ("Not a valid word!") takes one or two lines at a readable size.
TEST(ScreenLayout, TheSubmitWarningFitsTwoReadableLines) {
    for (const auto& code : Languages()) {
        SCOPED_TRACE(code);
        TestGame game(In(code));
        game.Run("start crane\nadvance 1");
        platform::Text* label = nullptr;
        // The submit key is recognised by its SubmitNotificationCheck component, not by its
        // position. With no such key the label stays null and the assertion after the loop stops
        // the test.
        for (auto* key : Scripts::Manager::KeyboardManager::instance->keys)
            if (auto* check = key->element().GetComponent<Scripts::Controller::SubmitNotificationCheck>()) {
                check->NotValid();
                label = key->text;
            }
        ASSERT_NE(label, nullptr);
        // Makes sure the warning is what gets measured; the key's usual, shorter label could pass
        // the limits without proving anything.
        ASSERT_EQ(label->text, Scripts::Util::Languages::Text("not_a_real_word"));
        const Laid laid = Lay(*label);
        EXPECT_LE(laid.lines, 2) << label->text;
        EXPECT_GE(laid.fontSize, 22) << label->text;
    }
}

// The captions under the main page's round buttons keep apart from one
// another, on at most two lines.
TEST(ScreenLayout, MainPageCaptionsKeepApart) {
    // Listed in their order from left to right, since each caption is compared with the one before
    // it. A new button has to be put at its place in the row.
    const char* buttons[] = {"StatisticsButton", "SpinWheelButton", "LeaderboardButton", "ShopButton", "SettingsButton"};
    for (const auto& code : Languages()) {
        SCOPED_TRACE(code);
        TestGame game(In(code));
        game.Advance(1);
        std::vector<Laid> captions;
        for (const char* b : buttons) captions.push_back(Lay(TextAt(game, std::string("UI/Pages/Main/") + b + "/Caption")));
        for (size_t i = 0; i < captions.size(); ++i) {
            EXPECT_LE(captions[i].lines, 2) << buttons[i];
            EXPECT_GE(captions[i].fontSize, 22) << buttons[i];
            if (i > 0) {
                // Neighbours need 12 units between the right edge of one text and the left edge of
                // the next.
                EXPECT_GE(captions[i].box.x0 - captions[i - 1].box.x1, 12) << buttons[i - 1] << " / " << buttons[i];
            }
        }
    }
}

// The game page's level title stays centred and clear of the coin counter.
TEST(ScreenLayout, TheLevelTitleClearsTheCoinCounter) {
    for (const auto& code : Languages()) {
        SCOPED_TRACE(code);
        TestGame game(In(code));
        game.Run("start crane\nadvance 1");
        const Laid title = Lay(TextAt(game, "UI/Pages/GamePlay/Header/Title"));
        const Box coins = ElementBox(At(game, "UI/Pages/GamePlay/Header/CoinCounter"));
        EXPECT_GE(coins.x0 - title.box.x1, 28);
        // The middle of the drawn text is compared with the middle of the canvas, so a title
        // pushed aside to make room for the counter fails too.
        EXPECT_NEAR((title.box.x0 + title.box.x1) / 2, platform::Scene::kCanvasWidth / 2, 2);
    }
}

// Every tutorial step's text keeps clear of its Continue button.
TEST(ScreenLayout, TutorialTextsClearTheirButton) {
    // Pairs each popup with the key of its text. The numbers do not run in parallel: "Tutorial1"
    // shows the second description and "Tutorial" the first.
    const std::pair<const char*, const char*> steps[] = {{"TutorialStart", "tutorial_description"},
                                                         {"Tutorial1", "tutorial_second_description"},
                                                         {"Tutorial", "tutorial_first_description"},
                                                         {"Tutorial2", "tutorial_third_description"},
                                                         {"Tutorial3", "tutorial_fourth_description"},
                                                         {"TutorialFinish", "tutorial_finish"}};
    for (const auto& code : Languages()) {
        // One game serves all steps of a language, so each popup is closed and given a second
        // before the next one opens.
        TestGame game(In(code));
        for (const auto& [id, key] : steps) {
            SCOPED_TRACE(code + " " + id);
            auto* popup = PelmoUI::PelmoUIManager::GetPopup(id);
            ASSERT_NE(popup, nullptr);
            // The text is set before the popup opens, so the second that follows settles the panel
            // with the text to be measured.
            popup->element().GetComponent<Scripts::Controller::TutorialPopupPanel>()->SetPanel(
                Scripts::Util::Languages::Text(key));
            PelmoUI::PelmoUIManager::Open(id, PelmoUI::UIType::Popup);
            game.Advance(1);
            const Laid text = Lay(TextAt(game, std::string("UI/Popups/") + id + "/Panel/Text"));
            const Box button = ElementBox(At(game, std::string("UI/Popups/") + id + "/Panel/ContinueButton"));
            // From the text's low edge to the button's high edge, so a text that grows by a line
            // eats into this gap.
            EXPECT_GE(text.box.y0 - button.y1, 32) << text.lines << " lines";
            popup->Close();
            game.Advance(1);
        }
    }
}

// The "Ad" tag of the banner and the full-screen ads holds its word on one
// line, at about its size, in every language.
TEST(ScreenLayout, TheAdTagHoldsItsWordOnOneLine) {
    for (const auto& code : Languages()) {
        SCOPED_TRACE(code);
        TestGame game(In(code));
        game.Advance(1);
        // The tag's text is set when an ad shows; the test ads show none.
        auto& label = TextAt(game, "UI/Ads/Banner/AdTag/Label");
        // Lay runs the layout itself, so no frame is needed between setting the word and measuring
        // it.
        label.SetText(Scripts::Util::Languages::Text("ad_label"));
        const Laid tag = Lay(label);
        EXPECT_EQ(tag.lines, 1);
        EXPECT_GE(tag.fontSize, 26);
    }
}

// The challenge banner's title and language read whole between the two wipes
// that rest over the banner's sides while the swords cross: a long title
// wraps or shrinks instead of running under them.
TEST(ScreenLayout, TheChallengeBannerTitleFitsBetweenItsWipes) {
    for (const auto& code : Languages()) {
        SCOPED_TRACE(code);
        TestGame game(In(code));
        game.Advance(1);
        const Box left = ElementBox(At(game, "UI/ChallengeBanner/Panel/Clip/MaskLeft"));
        const Box right = ElementBox(At(game, "UI/ChallengeBanner/Panel/Clip/MaskRight"));
        auto& titleText = TextAt(game, "UI/ChallengeBanner/Panel/Title");
        ASSERT_EQ(titleText.text, Scripts::Util::Languages::Text("challenge_a_friend_button_label"));
        auto& language = TextAt(game, "UI/ChallengeBanner/Panel/Language");
        language.SetText("Português");
        for (auto* text : {&titleText, &language}) {
            const Laid laid = Lay(*text);
            EXPECT_GE(laid.box.x0 - left.x1, 12) << text->text;
            EXPECT_GE(right.x0 - laid.box.x1, 12) << text->text;
            EXPECT_LE(laid.lines, 2) << text->text;
            EXPECT_GE(laid.fontSize, 40) << text->text;
        }
        EXPECT_GE(Lay(titleText).box.y0 - Lay(language).box.y1, 8) << "the title keeps above the language";
    }
}

// A friend mode's name in the game header reads on one line between the menu
// button and the coin counter, instead of two small lines in the level
// title's centred slot.
TEST(ScreenLayout, AFriendModesTitleTakesOneLineBetweenMenuAndCoins) {
    for (const auto& code : Languages()) {
        for (const char* mode : {"friend pass crane", "friend challenge crane en"}) {
            SCOPED_TRACE(code + " " + mode);
            TestGame game(In(code));
            game.Run(std::string(mode) + "\nadvance 2");
            auto& title = TextAt(game, "UI/Pages/GamePlay/Header/Title");
            ASSERT_EQ(title.text.find(' ') == std::string::npos, false) << title.text;
            const Laid laid = Lay(title);
            const Box menu = ElementBox(At(game, "UI/Pages/GamePlay/Header/MenuButton"));
            const Box coins = ElementBox(At(game, "UI/Pages/GamePlay/Header/CoinCounter"));
            EXPECT_EQ(laid.lines, 1) << title.text;
            EXPECT_GE(laid.fontSize, 36) << title.text;
            EXPECT_GE(laid.box.x0 - menu.x1, 20) << title.text;
            EXPECT_GE(coins.x0 - laid.box.x1, 28) << title.text;
        }
    }
}

// The share sheet stacks the targets it offers with even steps and cancel
// right after them: no empty slot where a target is not offered (a text
// share has no picture), and the panel holds just those rows.
TEST(ScreenLayout, TheShareSheetLeavesNoSlotForATargetItDoesNotOffer) {
    using Sheet = platform::DesktopShareSheet;
    struct Case {
        const char* what;
        std::vector<std::string> targets;
    } cases[] = {
        {"a picture", {Sheet::kClipboard, Sheet::kPictures, Sheet::kEmail, Sheet::kWhatsapp, Sheet::kTwitter}},
        {"a text", {Sheet::kClipboard, Sheet::kEmail, Sheet::kWhatsapp, Sheet::kTwitter}},
        {"one app", {Sheet::kWhatsapp}},
    };
    TestGame game;
    game.Advance(1);
    auto* sheet = game.scene().FindFirst<Scripts::Controller::ShareSheetPanel>();
    ASSERT_NE(sheet, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sheet->Present({"", "Play with me", "", "", ""}, c.targets, [](const std::string&) { return Sheet::Outcome{}; });
        game.Advance(0.1f);
        std::vector<Box> rows;
        for (const auto& id : c.targets) rows.push_back(ElementBox(At(game, "UI/ShareSheet/Panel/Target_" + id)));
        rows.push_back(ElementBox(At(game, "UI/ShareSheet/Panel/CancelButton")));
        const float step = rows.size() > 1 ? rows[0].y0 - rows[1].y0 : 0;
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_NEAR(rows[i - 1].y0 - rows[i].y0, step, 0.5f) << i;
        EXPECT_LT(step, (rows[0].y1 - rows[0].y0) * 1.3f) << "one row's height and a gap";
        const Box panel = ElementBox(At(game, "UI/ShareSheet/Panel"));
        const Box result = ElementBox(At(game, "UI/ShareSheet/Panel/Result"));
        EXPECT_GE(rows.back().y0 - result.y1, 0) << "the result line stays below cancel";
        EXPECT_LE(panel.y1 - rows.front().y1, 420) << "the rows start under the preview";
        sheet->Choose("");
    }
}

// The wheel's labels and icons read upright however the wheel stands (at
// rest, and after a spin stopped it anywhere), and its eraser is the game's
// drawn eraser, as on the booster button.
TEST(ScreenLayout, TheWheelsLabelsReadUprightAndItsEraserIsTheGames) {
    TestGame game;
    game.Advance(1);
    PelmoUI::PelmoUIManager::Open("SpinWheel", PelmoUI::UIType::Page);
    game.Advance(1);
    auto& wheel = At(game, "UI/Pages/SpinWheel/WheelArea/Wheel");
    for (float turn : {0.0f, 45.0f, 100.0f, 180.0f, 247.5f, 315.0f, -30.0f}) {
        SCOPED_TRACE(turn);
        wheel.localEulerAngles.z = turn;
        game.Advance(0.05f);
        for (int i = 0; i < 8; ++i)
            for (const char* part : {"Label", "Icon"}) {
                auto& e = At(game, "UI/Pages/SpinWheel/WheelArea/Wheel/SlicesParent/Slice_" + std::to_string(i) + "/" + part);
                float angle = 0;
                for (const platform::Element* p = &e; p; p = p->parent()) angle += p->localEulerAngles.z;
                angle = std::remainder(angle, 360.0f);
                EXPECT_LE(std::fabs(angle), 90.5f) << "slice " << i << " " << part;
            }
    }
    for (const char* eraser : {"UI/Pages/SpinWheel/WheelArea/Wheel/SlicesParent/Slice_5/Icon",
                               "UI/Pages/SpinWheel/Boosters/EraserBadge/Icon",
                               "UI/Pages/GamePlay/Boosters/EraserButton/Button/Icon"}) {
        SCOPED_TRACE(eraser);
        auto& icon = At(game, eraser);
        EXPECT_EQ(icon.GetComponent<platform::Text>(), nullptr) << "no icon-font glyph";
        EXPECT_NE(At(game, std::string(eraser) + "/Eraser/Body/Sleeve").GetComponent<platform::Image>(), nullptr);
    }
}

// The after-shop panel writes the coins a video gives as the shop does
// ("+25"), and its claim button ends on the amount and its coin in every
// language, first claim and again, on one line.
TEST(ScreenLayout, TheAfterShopClaimEndsOnItsCoinAndTheAmountReadsAsTheShops) {
    for (const auto& code : Languages()) {
        SCOPED_TRACE(code);
        TestGame game(In(code));
        game.Advance(1);
        auto* panel = Scripts::Controller::RewardedPanelController::instance;
        ASSERT_NE(panel, nullptr);
        PelmoUI::PelmoUIManager::Open("Shop", PelmoUI::UIType::Page);
        game.Advance(1);
        panel->Init();
        EXPECT_EQ(panel->panelCoinText->text, "+25");
        EXPECT_EQ(panel->panelCoinText->text, TextAt(game, "UI/Pages/Shop/RewardedOffer/Amount").text);
        for (const char* key : {"rewarded_video_panel_claim", "rewarded_video_panel_claim_again"}) {
            SCOPED_TRACE(key);
            auto& label = *panel->claimiButtonText;
            label.SetText(panel->ClaimText(key));
            const auto& layout = platform::TextLayouter::Shared().Layout(label, label.element().rect());
            ASSERT_FALSE(layout.runs.empty());
            EXPECT_EQ(layout.runs.back().face, platform::FontFace::Icons) << label.text;
            const Laid laid = Lay(label);
            EXPECT_LT(laid.box.y1 - laid.box.y0, 1.8f * laid.fontSize) << "one line: " << label.text;
        }
    }
}

namespace {
// WCAG's relative luminance and contrast ratio of two opaque colours.
double Luminance(const platform::Color& c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(const platform::Color& a, const platform::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

// Every message the game page's banner shows (rejections, booster warnings,
// the tutorial's steps with their word) sits inside its box with padding, at
// a readable size, and the text meets 4.5:1 against the box in both themes.
TEST(ScreenLayout, BannerMessagesKeepPaddedAndReadableInBothThemes) {
    const char* keys[] = {"too_short",          "not_a_real_word",     "warn_played_that_word", "bulb_booster_warn",
                          "eraser_booster_warn", "brush_booster_warn",  "booster_reach",         "tutorial_first_detail",
                          "tutorial_second_detail", "tutorial_third_detail", "tutorial_fourth_detail"};
    for (const auto& code : Languages()) {
        SCOPED_TRACE(code);
        TestGame game(In(code));
        game.Run("start crane\nadvance 1");
        auto& banner = At(game, "UI/Pages/GamePlay/Banner");
        auto& text = TextAt(game, "UI/Pages/GamePlay/Banner/Text");
        const Box box = ElementBox(banner);
        for (const char* key : keys) {
            std::string message = Scripts::Util::Languages::Text(key);
            if (std::string(key).rfind("tutorial_", 0) == 0 && std::string(key) != "tutorial_fourth_detail")
                message += " <font=\"Bariol_Bold_Default\">MEDIA</font>";
            text.SetText(message);
            const Laid laid = Lay(text);
            EXPECT_GE(laid.box.x0 - box.x0, 24) << message;
            EXPECT_GE(box.x1 - laid.box.x1, 24) << message;
            EXPECT_GE(laid.box.y0 - box.y0, 10) << message;
            EXPECT_GE(box.y1 - laid.box.y1, 10) << message;
            EXPECT_GE(laid.fontSize, 28) << message;
        }
        for (int theme : {0, 1}) {
            SCOPED_TRACE(theme);
            Scripts::Theme::ThemeManager::instance->SetTheme(theme);
            game.Advance(0.1f);
            const auto& boxColour = banner.GetComponent<platform::Image>()->color;
            EXPECT_GE(Contrast(text.color, boxColour), 4.5);
        }
    }
}
