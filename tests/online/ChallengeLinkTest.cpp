// Received challenge links: the word plays in the link's language with its
// keyboard from any screen (also mid-level, keeping the player's own saved
// level), and bad links are logged and change nothing.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "core/GameManager.h"
#include "core/Languages.h"
#include "economy/AdsManager.h"
#include "economy/RewardedPanelController.h"
#include "online/ChallengeFrinedAnimaton.h"
#include "online/DynamicLinksService.h"
#include "online/EncryptionHelper.h"
#include "online/GDPRController.h"
#include "platform/Element.h"
#include "platform/Utf.h"
#include "platform/services/LinkInbox.h"
#include "platform/ui/Text.h"
#include "shell/AppStart.h"
#include "shell/friends/ShareSheetPanel.h"
#include "ui/pelmoui/GeneralPopUp.h"

namespace {

using Scripts::Service::DynamicLinksService;
using Scripts::Util::EncryptionHelper;
using testing_support::TestGame;

std::string Link(const std::u16string& word, const std::string& language) {
    return "http://127.0.0.1:7350/askfriend?veilword=" + EncryptionHelper::Encrypt(word) +
           (language.empty() ? "" : "&languageWord=" + language);
}

TEST(ParseQueryStringTest, ReadsEntriesAndRefusesARepeatedKey) {
    using Map = std::map<std::string, std::string>;
    struct Case { const char* query; std::optional<Map> expected; };
    const Case cases[] = {
        {"?veilword=ab%2Bc&languageWord=tr", Map{{"veilword", "ab+c"}, {"languageWord", "tr"}}},
        {"a=1+2&flag&c=%C3%9C", Map{{"a", "1 2"}, {"flag", ""}, {"c", "Ü"}}},
        {"bad=%zz%4", Map{{"bad", "%zz%4"}}},
        {"", Map{}},
        {"a=1&b=2&a=3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DynamicLinksService::ParseQueryString2(c.query), c.expected) << c.query;
}

TEST(ChallengeLinkTest, ALinkStartsTheChallengeInItsLanguageFromAnyScreen) {
    struct Case { const char* word; const char* language; const char* played; const char* from; };
    const Case cases[] = {
        {"ŞEKER", "tr", "tr", "main"},
        {"NIÑOS", "es", "es", "stats"},
        {"APPLE", "", "en", "level"},  // no language: English
    };
    for (const auto& c : cases) {
        TestGame game;
        game.Advance(3.5f);
        if (std::string(c.from) == "stats") game.Run("stats open Main\nadvance 1\n");
        if (std::string(c.from) == "level") game.Start(u"CRANE");
        game.Run("link " + Link(platform::Utf::ToUtf16(c.word), c.language) + "\nadvance 3\n");
        const auto state = game.State();
        EXPECT_EQ(state["page"], "GamePlay") << c.word;
        EXPECT_EQ(state["level"]["answer"], c.word);
        EXPECT_EQ(state["level"]["puzzleType"], 2);
        EXPECT_EQ(state["friend"]["mode"], "challenge");
        EXPECT_EQ(state["language"], "en") << "the player's own language stays";
        EXPECT_NE(game.scene().root().Find(std::string("UI/Pages/GamePlay/Keyboard/Layout_") + c.played), nullptr);
        EXPECT_TRUE(game.scene().root().Find(std::string("UI/Pages/GamePlay/Keyboard/Layout_") + c.played)->activeSelf())
            << c.word;
        EXPECT_EQ(game.store().GetInt(DynamicLinksService::kFromLinkKey, 0), 1);
    }
}

TEST(ChallengeLinkTest, SpacesInTheCipherTextAreReadAsPlus) {
    TestGame game;
    game.Advance(3.5f);
    std::string link = Link(u"NIÑOS", "es");  // its cipher text holds two "+"
    ASSERT_NE(link.find('+'), std::string::npos);
    std::replace(link.begin(), link.end(), '+', ' ');
    game.Run("link " + link + "\nadvance 3\n");
    EXPECT_EQ(game.State()["level"]["answer"], "NIÑOS");
}

bool ChallengeStarted(TestGame& game, const char* word) {
    const auto state = game.State();
    return state["page"] == "GamePlay" && state["level"]["answer"] == word && state["level"]["puzzleType"] == 2;
}

bool BannerPlaying() {
    auto* banner = Scripts::Controller::ChallengeFrinedAnimaton::instance;
    return banner && banner->isPlaying();
}

// A player who installs the game from a friend's link gets the friend's
// word: it waits while the splash and the welcome page show (no banner over
// them, nothing typed into a hidden level), starts when "Let's play" is
// pressed, and the tutorial stays for the main page's play button.
TEST(ChallengeLinkTest, AFreshInstallsLinkWaitsForTheWelcomePageAndKeepsTheTutorial) {
    struct Case { const char* name; float arrivesAfter; bool houseAds; };
    const Case cases[] = {
        {"during the splash", 0.2f, false},
        {"while the welcome page shows", 3.8f, false},
        {"during the splash, house ads", 0.2f, true},
        {"while the welcome page shows, house ads", 3.8f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = TestGame::Options::WithHouseAds(c.houseAds);
        TestGame game(options);
        Scripts::Shell::AppStart::Begin(*game.game().ui.canvas);
        game.Advance(c.arrivesAfter);
        game.Run("link " + Link(u"APPLE", "en") + "\nadvance 0.5\nkey A\nadvance 4");
        auto state = game.State();
        ASSERT_TRUE(state["welcome"]);
        EXPECT_EQ(state["page"], "Main");
        EXPECT_NE(state["level"]["puzzleType"], 2);
        EXPECT_EQ(state["level"]["typed"], "");
        EXPECT_FALSE(BannerPlaying());

        game.Run("tap UI/HowToPlayWelcome/PlayButton\nadvance 0.5");
        EXPECT_TRUE(BannerPlaying());
        game.Advance(3);
        EXPECT_TRUE(ChallengeStarted(game, "APPLE"));
        EXPECT_FALSE(Scripts::Manager::GameManager::instance->isTutorial);
        EXPECT_EQ(game.State()["counter"], 0);
        // Home again, the play button starts the tutorial that was kept.
        game.Run("tap UI/Pages/GamePlay/Header/MenuButton\nadvance 1\ntap UI/Pages/GamePlay/HamburgerMenu/MenuGiveUp"
                 "\nadvance 1\ntap UI/Popups/LevelExit/Panel/YesButton\nadvance 3");
        if (Scripts::Manager::AdsManager::instance->interstitialShowing())  // giving up may show one
            game.Run("advance 5\ntap UI/Ads/Interstitial/CloseButton\nadvance 1");
        game.Run("tap UI/Pages/Main/PlayButton\nadvance 2");
        EXPECT_TRUE(Scripts::Manager::GameManager::instance->isTutorial);
        EXPECT_EQ(game.State()["page"], "GamePlay");
    }
}

// A link that arrives while another full-screen panel shows: one that can be
// left closes for the friend's level; one that must not be left (consent)
// keeps the level waiting until it is gone.
TEST(ChallengeLinkTest, ALinkOverAFullScreenPanelLeavesItOrWaitsForIt) {
    struct Case {
        const char* name;
        std::function<void(TestGame&)> open;
        std::function<bool()> shown;
        std::function<void(TestGame&)> leave;  // null: the link closes the panel itself
        bool houseAds = false;
    };
    const Case cases[] = {
        {"after-shop offer", [](TestGame&) { Scripts::Controller::RewardedPanelController::instance->OpenPanel(); },
         [] { return Scripts::Controller::RewardedPanelController::instance->isOpen(); }, nullptr},
        {"share sheet",
         [](TestGame& game) {
             game.scene().FindFirst<Scripts::Controller::ShareSheetPanel>()->Present(
                 {"Subject", "text", "", "", ""}, {"clipboard"},
                 [](const std::string&) { return platform::DesktopShareSheet::Outcome{true, ""}; });
         },
         [] { return platform::Scene::Current()->FindFirst<Scripts::Controller::ShareSheetPanel>()->isOpen(); }, nullptr},
        {"message popup", [](TestGame&) { PelmoUI::GeneralPopUp::instance->SetMessage("Hi").SetIsConfirm(false).Open(); },
         [] { return PelmoUI::GeneralPopUp::instance->isOpen(); }, nullptr},
        {"settings popup", [](TestGame& game) { game.Run("tap UI/Pages/Main/SettingsButton"); },
         [] { return false; }, nullptr},
        {"consent", [](TestGame&) { Scripts::Service::GDPRController::instance->OpenGdprScreen(); },
         [] { return Scripts::Service::GDPRController::instance->Showing(); },
         [](TestGame& game) { game.Run("tap UI/Consent/Panel/AcceptButton"); }},
        {"house interstitial", [](TestGame&) { Scripts::Manager::AdsManager::instance->ShowInterstitial(); },
         [] { return Scripts::Manager::AdsManager::instance->interstitialShowing(); },
         [](TestGame& game) { game.Run("advance 3\ntap UI/Ads/Interstitial/CloseButton"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = TestGame::Options::WithHouseAds(c.houseAds);
        TestGame game(options);
        game.Advance(3.5f);
        c.open(game);
        game.Run("advance 0.5\nlink " + Link(u"APPLE", "en") + "\nadvance 3");
        if (c.leave) {
            EXPECT_TRUE(c.shown());
            EXPECT_FALSE(ChallengeStarted(game, "APPLE"));
            c.leave(game);
            game.Advance(3);
        }
        EXPECT_FALSE(c.shown());
        EXPECT_TRUE(ChallengeStarted(game, "APPLE"));
        EXPECT_EQ(game.State()["popups"].size(), 0u) << game.State()["popups"].dump();
    }
}

std::string NoticeShown() {
    auto* message = PelmoUI::GeneralPopUp::instance;
    return message && message->isOpen() && message->PopUpText ? message->PopUpText->text : "";
}

// Bad links are refused: logged, nothing starts, and the player is told in
// their language that the link is invalid or has expired. A plain link to
// the game opens it without a word.
TEST(ChallengeLinkTest, BadLinksAreRefusedAndThePlayerIsTold) {
    const std::string cipher = EncryptionHelper::Encrypt(u"APPLE");
    struct Case { std::string link; const char* logged; const char* notice; const char* language = "en"; };
    const Case cases[] = {
        {"http://127.0.0.1:7350/play", "Link without a challenge word; nothing to start", nullptr},
        {"wordveil://askfriend", "Challenge link refused: it carries no word", "link_invalid"},
        {"wordveil://askfriend?languageWord=tr", "Challenge link refused: it carries no word", "link_invalid", "tr"},
        {"http://127.0.0.1:7350/askfriend?veilword=@@@@&languageWord=en", "Challenge link refused: ", "link_invalid"},
        {"http://127.0.0.1:7350/askfriend?veilword=" + cipher.substr(0, 22), "Challenge link refused: ", "link_invalid",
         "de"},
        {"http://127.0.0.1:7350/askfriend?veilword=AAAAAAAAAAAAAAAAAAAAAA==", "Challenge link refused: ", "link_invalid"},
        {"http://127.0.0.1:7350/askfriend?veilword=" + cipher + "&veilword=" + cipher,
         "Link query refused: the key \"veilword\" is repeated", "link_invalid"},
        {"http://127.0.0.1:7350/askfriend?veilword=" + cipher + "&pad=" + std::string(2000, 'x'),
         "Link refused: its query is ", "link_invalid"},
        {"http://127.0.0.1:7350/askfriend?veilword=" + cipher + "&languageWord=xx",
         "Challenge link refused: the game has no language \"xx\"", "link_invalid", "de"},
        {"http://127.0.0.1:7350/askfriend?veilword=" + EncryptionHelper::Encrypt(u"ÇİLEK") + "&languageWord=en",
         "Challenge link refused: its word is not five letters of the \"en\" keyboard", "link_invalid"},
        {"http://127.0.0.1:7350/askfriend?veilword=" + EncryptionHelper::Encrypt(u"APPLES"),
         "Challenge link refused: its word is not five letters of the \"en\" keyboard", "link_invalid", "tr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        TestGame::Options options;
        options.language = c.language;
        TestGame game(options);
        game.Advance(3.5f);
        game.Run("link " + c.link + "\nadvance 3\n");
        const auto state = game.State();
        EXPECT_EQ(state["page"], "Main");
        EXPECT_FALSE(game.store().HasKey(DynamicLinksService::kFromLinkKey));
        bool logged = false;
        for (const auto& line : game.logs()) logged = logged || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(logged) << c.logged;
        if (!c.notice) {
            EXPECT_EQ(NoticeShown(), "");
            continue;
        }
        EXPECT_EQ(state["popups"], nlohmann::json::array({"GeneralPopUp"}));
        EXPECT_EQ(NoticeShown(), Scripts::Util::Languages::Text(c.notice));
        EXPECT_NE(NoticeShown(), "");
        game.Run("tap UI/GeneralPopUp/Panel/InnerPanel/OKButton\nadvance 1");
        EXPECT_EQ(NoticeShown(), "");
    }
}

// A short link the link service does not know (an unknown or expired code)
// is refused with the same notice; one it could not ask about says so.
TEST(ChallengeLinkTest, AShortLinkThatLeadsNowhereIsRefusedWithANotice) {
    using Failure = platform::DeepLinkService::LinkFailure;
    struct Case { Failure why; const char* notice; };
    for (const Case& c : {Case{Failure::Unknown, "link_invalid"}, Case{Failure::Unreachable, "link_unreachable"}}) {
        TestGame game;
        game.Advance(3.5f);
        game.services().deepLinks->Fail("http://127.0.0.1:7350/l/nosuchcode", c.why);
        game.Advance(1);
        EXPECT_EQ(NoticeShown(), Scripts::Util::Languages::Text(c.notice));
        EXPECT_EQ(game.State()["page"], "Main");
    }
}

// A notice waits for the opening as a friend's level does.
TEST(ChallengeLinkTest, ANoticeWaitsForTheWelcomePage) {
    TestGame game;
    Scripts::Shell::AppStart::Begin(*game.game().ui.canvas);
    game.Run("advance 0.2\nlink wordveil://askfriend\nadvance 4");
    ASSERT_TRUE(game.State()["welcome"]);
    EXPECT_EQ(NoticeShown(), "");
    game.Run("tap UI/HowToPlayWelcome/PlayButton\nadvance 1");
    EXPECT_EQ(NoticeShown(), Scripts::Util::Languages::Text("link_invalid"));
}

TEST(ChallengeLinkTest, AChallengeMidLevelKeepsThePlayersSavedLevel) {
    TestGame game;
    game.Advance(3.5f);
    game.Run("resume\nadvance 2\n");
    const auto own = game.State()["level"]["answer"];
    game.Run("type CRANE\nkey ENTER\nadvance 3\n");
    const auto ownRows = game.State()["level"]["guesses"];
    game.Run("link " + Link(u"APPLE", "en") + "\nadvance 3\n");
    EXPECT_EQ(game.State()["level"]["answer"], "APPLE");
    EXPECT_EQ(game.State()["level"]["guesses"].size(), 0u);
    game.Run("resume\nadvance 3\n");
    EXPECT_EQ(game.State()["level"]["answer"], own);
    EXPECT_EQ(game.State()["level"]["guesses"], ownRows);
}

}  // namespace
