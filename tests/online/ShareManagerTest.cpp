// Level-end shares: the picture of the panel's area, the text with the play
// link, and the daily reward (whole dates: the same day a year later pays
// again; a cancelled or failed share pays nothing).
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeDevice.h"
#include "FakeShareSheet.h"
#include "TestGame.h"
#include "economy/ShopManager.h"
#include "online/ShareManager.h"
#include "platform/Device.h"
#include "tests/platform/TempDir.h"

namespace {

using Scripts::Manager::ShareManager;
using testing_support::TestGame;

class ShareManagerTest : public ::testing::Test {
protected:
    TempDir cache;
    std::shared_ptr<platform::FakeDevice> device = std::make_shared<platform::FakeDevice>();
    std::shared_ptr<platform::FakeShareSheet> sheet = std::make_shared<platform::FakeShareSheet>();

    void SetUp() override {
        device->temporaryCachePath = cache.path();
        platform::Device::SetCurrent(device);
        platform::ShareSheet::SetCurrent(sheet);
    }
    void TearDown() override {
        platform::ShareSheet::SetCurrent(nullptr);
        platform::Device::SetCurrent(nullptr);
    }

    // Shares the win page's photo area and answers the sheet.
    static void Share(TestGame& game, platform::ShareSheet& s, platform::ShareResult result) {
        auto* panel = game.scene().root().Find("UI/Pages/Win/PhotoPos");
        ShareManager::instance->TakeShare(*panel, "Others");
        game.Advance(0.1f);
        static_cast<platform::FakeShareSheet&>(s).Answer(result);
        game.Advance(0.1f);
    }
};

TEST_F(ShareManagerTest, ThePictureOfTheAreaGoesWithTheTextAndThePlayLink) {
    TestGame game;
    game.Advance(3.5f);
    auto* panel = game.scene().root().Find("UI/Pages/Win/PhotoPos");
    ASSERT_NE(panel, nullptr);
    ShareManager::instance->cs = 0.5f;
    ShareManager::instance->canvasScale = [] { return 0.5f; };
    platform::Rect captured;
    ShareManager::instance->captureRegion = [&captured](const std::string& path, const platform::Rect& area) {
        captured = area;
        std::ofstream(path) << "png";
        return true;
    };
    ShareManager::instance->TakeShare(*panel, "Others");
    game.Advance(0.1f);
    ASSERT_EQ(sheet->shown.size(), 1u);
    const auto& content = sheet->shown[0];
    EXPECT_EQ(content.filePath, (cache.path() / "word_challenge.png").string());
    EXPECT_EQ(content.subject, "Subject");
    EXPECT_EQ(content.url, "https://links.wordveil.example/play");
    EXPECT_EQ(content.text, "Here is my result in Wordveil. Can you beat it?\n https://links.wordveil.example/play\n#Wordveil");
    const auto rect = panel->rect();
    EXPECT_EQ(ShareManager::instance->width, static_cast<int>(std::nearbyint(rect.width * 0.5f)));
    EXPECT_EQ(ShareManager::instance->height, static_cast<int>(std::nearbyint(rect.height * 0.5f)));
    EXPECT_FLOAT_EQ(captured.width, rect.width);
    EXPECT_EQ(ShareManager::instance->sharedApp, "Others");
}

TEST_F(ShareManagerTest, TheRewardIsPaidOncePerDate) {
    TestGame game;
    game.Advance(3.5f);
    int32_t date = 20261224;
    ShareManager::instance->today = [&date] { return date; };
    auto coins = [] { return Scripts::Manager::ShopManager::instance->Credit; };
    const int32_t start = coins();

    Share(game, *sheet, platform::ShareResult::Cancelled);
    EXPECT_EQ(coins(), start) << "a cancelled share pays nothing";
    Share(game, *sheet, platform::ShareResult::Failed);
    EXPECT_EQ(coins(), start);
    Share(game, *sheet, platform::ShareResult::Shared);
    Share(game, *sheet, platform::ShareResult::Shared);
    EXPECT_EQ(coins(), start + 25) << "two shares on one day pay once";
    EXPECT_EQ(game.store().GetInt(ShareManager::kGiftDayKey, 0), 20261224);
    date = 20261225;  // past midnight
    Share(game, *sheet, platform::ShareResult::Shared);
    EXPECT_EQ(coins(), start + 50);
    date = 20271225;  // the same day of the year, a year later
    Share(game, *sheet, platform::ShareResult::Shared);
    EXPECT_EQ(coins(), start + 75);
}

TEST_F(ShareManagerTest, TheWinPageAndTheLosePopupShareThroughTheirButtons) {
    TestGame game;
    game.Advance(3.5f);
    Scripts::Manager::ShareManager::instance->captureRegion = [](const std::string&, const platform::Rect&) { return true; };
    const auto tapped = game.Run("start CRANE\nadvance 1\ntype CRANE\nkey ENTER\nadvance 6\ntap UI/Pages/Win/Header/ShareButton\nadvance 0.2\n");
    EXPECT_EQ(tapped, "");
    ASSERT_EQ(sheet->shown.size(), 1u) << game.State()["page"].dump();
    sheet->Answer(platform::ShareResult::Cancelled);
    game.Run("start CRANE\nadvance 1\n");
    for (const char* word : {"APPLE", "BRAKE", "TRAIN", "SLATE", "MOUSE", "FLAME"})
        game.Run(std::string("type ") + word + "\nkey ENTER\nadvance 3\n");
    game.Run("advance 3\ntap UI/Popups/Lose/Panel/ShareButton\nadvance 0.2\n");
    EXPECT_EQ(sheet->shown.size(), 2u) << game.State()["popups"].dump();
}

}  // namespace
