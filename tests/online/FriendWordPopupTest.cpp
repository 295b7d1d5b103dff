// The friend-word popup played through its on-screen keys and buttons: the
// word check's states, the Turkish upper-casing, the network rule, the
// reopened popup, the interstitial of a closed challenge, the pass-mode
// start and the challenge share (short link, share sheet, events).
#include <gtest/gtest.h>

#include <memory>

#include "FakeDevice.h"
#include "FakeShareSheet.h"
#include "TestGame.h"
#include "online/ChallengeFriendInputFieldController.h"
#include "online/EncryptionHelper.h"
#include "online/ShareFriendPanelController.h"
#include "platform/Device.h"
#include "platform/services/LinkInbox.h"
#include "shell/PhysicalKeyboard.h"

namespace {

using testing_support::TestGame;

class FriendWordPopupTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::FakeDevice> device = std::make_shared<platform::FakeDevice>();
    std::shared_ptr<platform::FakeShareSheet> sheet = std::make_shared<platform::FakeShareSheet>();

    void SetUp() override {
        platform::Device::SetCurrent(device);
        platform::ShareSheet::SetCurrent(sheet);
        platform::LinkInbox::Take();
    }
    void TearDown() override {
        platform::ShareSheet::SetCurrent(nullptr);
        platform::Device::SetCurrent(nullptr);
    }

    static std::string Key(const std::string& lang, const std::string& letter) {
        return "tap UI/Popups/PassToAFriend/Keyboard/Keys/Layout_" + lang + "/Key_" + letter + "\n";
    }
    static std::string TypeKeys(const std::string& lang, const std::vector<std::string>& letters) {
        std::string script;
        for (const auto& l : letters) script += Key(lang, l);
        return script + "advance 0.1\n";
    }
    static nlohmann::json Friend(TestGame& game) { return game.State()["friend"]; }
    static void Open(TestGame& game, const char* button) {
        game.Run("advance 3.5\ntap UI/Pages/Main/" + std::string(button) + "\nadvance 0.5\n");
    }
};

TEST_F(FriendWordPopupTest, TheWordCheckWalksThroughItsStates) {
    TestGame game;
    Open(game, "PassToFriendButton");
    auto state = Friend(game);
    EXPECT_TRUE(state["open"]);
    EXPECT_EQ(state["mode"], "pass");
    EXPECT_EQ(state["warning"], "");
    game.Run(Key("en", "DELETE"));  // deleting from an empty word does nothing
    EXPECT_EQ(Friend(game)["typed"], "");

    struct Step { std::vector<std::string> keys; const char* typed; const char* warning; const char* validated; };
    const Step steps[] = {
        {{"C", "R", "A"}, "CRA", "too_short", ""},
        {{"N", "E"}, "CRANE", "ready", "CRANE"},
        {{"S"}, "CRANE", "ready", "CRANE"},  // a sixth letter is ignored
        {{"DELETE", "DELETE", "X", "Q"}, "CRAXQ", "not_a_real_word", ""},
    };
    for (const auto& step : steps) {
        game.Run(TypeKeys("en", step.keys));
        state = Friend(game);
        EXPECT_EQ(state["typed"], step.typed);
        EXPECT_EQ(state["warning"], step.warning) << step.typed;
        EXPECT_EQ(state["validatedWord"], step.validated) << step.typed;
    }
}

TEST_F(FriendWordPopupTest, TurkishLettersAreUpperCasedWithTheTurkishRule) {
    TestGame::Options options;
    options.language = "tr";
    TestGame game(options);
    Open(game, "PassToFriendButton");
    // The physical keyboard's lower-case i becomes the dotted capital.
    for (char16_t c : std::u16string(u"kiraz")) Scripts::Shell::PhysicalKeyboard::Type(c);
    EXPECT_EQ(Friend(game)["typed"], "KİRAZ");
    Scripts::Shell::PhysicalKeyboard::PressDelete();
    EXPECT_EQ(Friend(game)["typed"], "KİRA");
}

TEST_F(FriendWordPopupTest, WithoutANetworkAValidWordCannotBePlayed) {
    TestGame game;
    device->reachability = platform::NetworkReachability::NotReachable;
    Open(game, "PassToFriendButton");
    game.Run(TypeKeys("en", {"C", "R", "A", "N", "E"}) + "tap UI/Popups/PassToAFriend/Panel/PlayButton\nadvance 1\n");
    EXPECT_EQ(Friend(game)["warning"], "no_internet");
    EXPECT_EQ(Friend(game)["validatedWord"], "");
    EXPECT_NE(game.State()["page"], "GamePlay");
}

TEST_F(FriendWordPopupTest, PassModePlaysTheWordAndAReopenedPopupStartsEmpty) {
    TestGame game;
    Open(game, "PassToFriendButton");
    game.Run(TypeKeys("en", {"C", "R", "A", "N", "E"}) + "tap UI/Popups/PassToAFriend/Panel/PlayButton\nadvance 2\n");
    auto state = game.State();
    EXPECT_EQ(state["page"], "GamePlay");
    EXPECT_EQ(state["level"]["answer"], "CRANE");
    EXPECT_EQ(state["level"]["puzzleType"], 1);
    EXPECT_FALSE(state["friend"]["open"]);

    Scripts::Controller::ShareFriendPanelController::instance->OpenForChallenge();
    game.Advance(0.5f);
    state = Friend(game);
    EXPECT_EQ(state["typed"], "");
    EXPECT_EQ(state["validatedWord"], "");
    EXPECT_EQ(state["mode"], "challenge");
}

TEST_F(FriendWordPopupTest, ClosingAsksForAnInterstitialInChallengeModeOnly) {
    for (const char* button : {"PassToFriendButton", "ChallengeButton"}) {
        TestGame game;
        Open(game, button);
        game.Run("tap UI/Popups/PassToAFriend/Panel/CloseButton\nadvance 0.5\n");
        EXPECT_FALSE(Friend(game)["open"]) << button;
        EXPECT_EQ(game.Logged("interstitial requested"), std::string(button) == "ChallengeButton") << button;
    }
}

TEST_F(FriendWordPopupTest, AChallengeIsSharedAsAShortLinkOfTheEncipheredWord) {
    TestGame game;
    Open(game, "ChallengeButton");
    EXPECT_FALSE(game.scene().root().Find("UI/Popups/PassToAFriend/Panel/ShareContainer/WhatsappShareButton")->activeSelf());
    EXPECT_FALSE(game.scene().root().Find("UI/Popups/PassToAFriend/Panel/ShareContainer/TwitterShareButton")->activeSelf());
    game.Run(TypeKeys("en", {"C", "R", "A", "N", "E"}) +
             "tap UI/Popups/PassToAFriend/Panel/ShareContainer/OtherShareButton\nadvance 0.5\n");
    const auto& requests = game.services().deepLinks->requests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].longLink, "http://127.0.0.1:7350/askfriend?veilword=" +
                                        Scripts::Util::EncryptionHelper::Encrypt(u"CRANE") + "&languageWord=en");
    EXPECT_EQ(requests[0].params.at("androidPackageName"), "com.pelmostudio.wordveil");
    ASSERT_EQ(sheet->shown.size(), 1u);
    EXPECT_EQ(sheet->shown[0].subject, "Subject");
    EXPECT_EQ(sheet->shown[0].text,
              "Play Wordveil with me! Can you find the hidden word?\nhttps://links.test/l/1\n#Wordveil");

    auto events = [&game] {
        std::vector<std::string> names;
        for (const auto& e : game.services().analytics->events) names.push_back(e.name);
        return names;
    };
    const auto clicked = events();
    EXPECT_NE(std::find(clicked.begin(), clicked.end(), "c_challengeafriend_shareother"), clicked.end());
    EXPECT_EQ(std::find(clicked.begin(), clicked.end(), "ce_challenge_a_friend_share_Others"), clicked.end());
    sheet->Answer(platform::ShareResult::Shared);
    const auto sent = events();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "ce_challenge_a_friend_share_Others"), sent.end());
    EXPECT_EQ(game.State()["share"]["result"], "Shared");
}

}  // namespace
