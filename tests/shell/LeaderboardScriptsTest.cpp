// Board rows with names in every script the text faces lack: rendered to a
// PNG at 1080 x 1920, each name draws with glyphs (no empty boxes) and ink.
// WORDVEIL_SHOT_DIR keeps the picture for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestGame.h"
#include "online/LeaderboardPanel.h"
#include "online/LeaderboardRankUserPanel.h"
#include "platform/Element.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayouter.h"
#include "platform/render/TextLineBreaker.h"
#include "platform/ui/Text.h"
#include "tests/platform/TempDir.h"
#include "ui/ThemeManager.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace {

using Scripts::Controller::LeaderboardPanel;
using Scripts::Service::LeaderboardData;

struct Sample {
    const char* script;
    const char* name;
};
const Sample kSamples[] = {
    {"Chinese", "王小明"},      {"Japanese", "ひなた_カナ"}, {"Korean", "김민준"},      {"Arabic", "محمد_7"},
    {"Cyrillic", "Зоя_Петрова"}, {"Greek", "Ελένη"},        {"Hebrew", "שרה.כהן"},   {"Devanagari", "देवी"},
    {"emoji", "Ada\xf0\x9f\x98\x80\xf0\x9f\x8e\x89"},
};

std::string MissingGlyphs(const platform::TextLayout& layout) {
    std::string out;
    for (const auto& run : layout.runs)
        for (size_t i = 0; i < run.text.size();) {
            size_t start = i;
            if (!platform::FontLibrary::Shared().Has(run.face, platform::TextLineBreaker::NextCodePoint(run.text, i)))
                out += run.text.substr(start, i - start);
        }
    return out;
}

TEST(LeaderboardScripts, ARowInEachScriptDrawsItsNameOnTheRenderedBoard) {
    testing_support::TestGame game;
    auto* page = PelmoUI::PelmoUIManager::GetPage(LeaderboardPanel::kPageId);
    ASSERT_NE(page, nullptr);
    auto* panel = page->element().GetComponent<LeaderboardPanel>();
    std::vector<LeaderboardData> rows;
    for (const auto& s : kSamples) {
        LeaderboardData row;
        row.rank = static_cast<int32_t>(rows.size()) + 1;
        row.score = 100 - row.rank;
        row.displayName = s.name;
        rows.push_back(row);
    }
    panel->SetDefaultLeaderBoardPanel(rows);
    panel->SetUserData(rows[3]);
    PelmoUI::PelmoUIManager::Open(LeaderboardPanel::kPageId, PelmoUI::UIType::Page);
    game.Advance(1.0f);

    TempDir dir;
    const char* keep = std::getenv("WORDVEIL_SHOT_DIR");
    platform::Renderer renderer(game.scene());
    for (int theme : {1, 0}) {
        SCOPED_TRACE(theme);
        Scripts::Theme::ThemeManager::instance->SetTheme(theme);
        game.Advance(0.1f);
        const auto png = (keep ? std::filesystem::path(keep) : dir.path()) / ("board-scripts-" + std::to_string(theme) + ".png");
        ASSERT_TRUE(renderer.SavePng(png.string(), 1080, 1920));
        ASSERT_TRUE(renderer.RenderOffscreen(1080, 1920));
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(kSamples[i].script);
            auto* text = panel->rankUserPanels[i]->displayName;
            const auto& layout = platform::TextLayouter::Shared().Layout(*text, text->element().rect());
            EXPECT_EQ(MissingGlyphs(layout), "");
            // Ink of the name: pixels far from the row's background inside the name's box.
            const auto corners = text->element().GetWorldCorners();
            const int left = static_cast<int>(corners[0].x), right = static_cast<int>(corners[2].x);
            const int top = static_cast<int>(1920 - corners[2].y), bottom = static_cast<int>(1920 - corners[0].y);
            const auto rowColour = renderer.ReadPixel(right - 2, (top + bottom) / 2);
            int ink = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    auto p = renderer.ReadPixel(x, y);
                    if (std::fabs(p.r - rowColour.r) + std::fabs(p.g - rowColour.g) + std::fabs(p.b - rowColour.b) > 0.6f) ++ink;
                }
            EXPECT_GT(ink, 150) << "the name draws";
        }
    }
}

}  // namespace
