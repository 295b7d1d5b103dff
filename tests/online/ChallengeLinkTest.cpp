// Received challenge links: the word plays in the link's language with its
// keyboard from any screen (also mid-level, keeping the player's own saved
// level), and bad links are logged and change nothing.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "core/GameManager.h"
#include "online/DynamicLinksService.h"
#include "online/EncryptionHelper.h"
#include "platform/Utf.h"
#include "platform/services/LinkInbox.h"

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

TEST(ChallengeLinkTest, BadLinksAreLoggedAndChangeNothing) {
    const std::string cipher = EncryptionHelper::Encrypt(u"APPLE");
    struct Case { std::string link; const char* logged; };
    const Case cases[] = {
        {"http://127.0.0.1:7350/play", "Link without a challenge word; nothing to start"},
        {"http://127.0.0.1:7350/askfriend?veilword=@@@@&languageWord=en", "Challenge link refused: "},
        {"http://127.0.0.1:7350/askfriend?veilword=" + cipher.substr(0, 22), "Challenge link refused: "},
        {"http://127.0.0.1:7350/askfriend?veilword=AAAAAAAAAAAAAAAAAAAAAA==", "Challenge link refused: "},
        {"http://127.0.0.1:7350/askfriend?veilword=" + cipher + "&veilword=" + cipher,
         "Link query refused: the key \"veilword\" is repeated"},
        {"http://127.0.0.1:7350/askfriend?veilword=" + cipher + "&pad=" + std::string(2000, 'x'),
         "Link refused: its query is "},
        {"http://127.0.0.1:7350/askfriend?veilword=" + cipher + "&languageWord=xx",
         "Challenge link refused: the game has no language \"xx\""},
        {"http://127.0.0.1:7350/askfriend?veilword=" + EncryptionHelper::Encrypt(u"ÇİLEK") + "&languageWord=en",
         "Challenge link refused: its word is not five letters of the \"en\" keyboard"},
        {"http://127.0.0.1:7350/askfriend?veilword=" + EncryptionHelper::Encrypt(u"APPLES"),
         "Challenge link refused: its word is not five letters of the \"en\" keyboard"},
    };
    for (const auto& c : cases) {
        TestGame game;
        game.Advance(3.5f);
        game.Run("link " + c.link + "\nadvance 3\n");
        const auto state = game.State();
        EXPECT_EQ(state["page"], "Main") << c.link;
        EXPECT_FALSE(game.store().HasKey(DynamicLinksService::kFromLinkKey)) << c.link;
        bool logged = false;
        for (const auto& line : game.logs()) logged = logged || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(logged) << c.logged;
    }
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
