// The order of what happens around a level's end, frame by frame: the game
// log, analytics events, ads shown, pages and popups, booster buttons, the
// rate prompt, the counter and the saved guesses. The traces below were
// recorded from the game and are compared line by line, so a change that
// moves a step (or drops one) shows up here as a readable difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/LevelEndManager.h"
#include "FakeOnlineServices.h"
#include "TestGame.h"

using nlohmann::json;
using Scripts::Manager::DictionaryManager;
using testing_support::TestGame;

namespace {
constexpr const char* kWords = "APPLE,PAPPY,CRANE,EERIE,STONE,BRAVE,MOUSE,PLANT,GHOST,TRAIN,CLOUD,HEART";
const char16_t* kWrong[] = {u"PAPPY", u"CRANE", u"EERIE", u"STONE", u"BRAVE", u"MOUSE"};

// What is worth a line when it changes, in a fixed order within a frame.
std::vector<std::string> Facts(TestGame& game) {
    json s = game.State();
    auto& ads = *game.services().ads;
    std::vector<std::string> facts;
    facts.push_back("page " + s["page"].get<std::string>());
    facts.push_back("popups " + s["popups"].dump());
    std::string shown;
    for (const char* b : {"eraser", "bulb", "brush"})
        if (s["boosters"][b]["visible"].get<bool>()) shown += std::string(shown.empty() ? "" : ",") + b;
    facts.push_back("boosters [" + shown + "]");
    facts.push_back("counter " + s["counter"].dump());
    facts.push_back("played " + s["playedGameCount"].dump());
    facts.push_back("guesses " + std::to_string(s["level"]["guesses"].size()));
    facts.push_back("saved " + game.store().GetString("GuessesWord"));
    facts.push_back("rate shown " + s["rate"]["shown"].dump());
    facts.push_back("interstitials " + std::to_string(ads.interstitial.shows));
    facts.push_back("rewarded " + std::to_string(ads.rewarded.shows));
    return facts;
}

// Records, frame by frame, the facts that changed and the log lines and
// analytics events that came in since the last frame.
class Trace {
public:
    explicit Trace(TestGame& game) : game_(game), last_(Facts(game)) {
        logs_ = game.logs().size();
        events_ = game.services().analytics->events.size();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game_.scene().Frame();
            ++frame_;
            Note();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Commands run within the current frame, noted before the next one.
    void Run(const std::string& commands) {
        game_.Run(commands);
        Note();
    }
    template <typename F> void Call(F&& f) {
        f();
        Note();
    }
    std::string Text() const { return out_.str(); }

private:
    void Note() {
        const auto& logs = game_.logs();
        for (; logs_ < logs.size(); ++logs_) Line("log " + logs[logs_]);
        const auto& events = game_.services().analytics->events;
        for (; events_ < events.size(); ++events_) Line("event " + events[events_].name);
        auto facts = Facts(game_);
        for (size_t i = 0; i < facts.size(); ++i)
            if (facts[i] != last_[i]) Line(facts[i]);
        last_ = std::move(facts);
    }
    void Line(const std::string& text) { out_ << frame_ << ' ' << text << '\n'; }

    TestGame& game_;
    std::vector<std::string> last_;
    size_t logs_ = 0, events_ = 0;
    int frame_ = 0;
    std::ostringstream out_;
};

// A fresh game at counter `counter` (9: past the first interstitial, the
// next level brings a rate prompt), signed in with a display name, playing
// APPLE.
struct OnlineLevel {
    explicit OnlineLevel(int counter) {
        services->probe->online = true;
        Scripts::Service::OnlineServices::SetCurrent(services);
        TestGame::Options options;
        options.fakeOnline = false;
        game = std::make_unique<TestGame>(options);
        game->UseWords(kWords);
        for (int i = 0; i < counter; ++i) DictionaryManager::instance->IncreaseLevel();
        game->store().SetInt(Scripts::Manager::LevelEndManager::kDisplayNameKey, 1);
        game->services().ads->interstitial.ready = true;
        game->services().ads->rewarded.ready = true;
        game->Start(u"APPLE");
        game->Advance(1.0f);
    }
    ~OnlineLevel() {
        game.reset();
        Scripts::Service::OnlineServices::SetCurrent(nullptr);
    }
    std::shared_ptr<testing_support::FakeOnlineServices> services = std::make_shared<testing_support::FakeOnlineServices>();
    std::unique_ptr<TestGame> game;
};

// Lines that name the frame's score submission carry the install's ids;
// only their start is compared.
std::string Stable(const std::string& trace) {
    std::istringstream in(trace);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        auto data = line.find("send Data :");
        out << (data == std::string::npos ? line : line.substr(0, data + 11)) << '\n';
    }
    return out.str();
}

void ExpectTrace(const std::string& actual, const std::string& expected) {
    EXPECT_EQ(Stable(actual), expected) << "recorded:\n" << actual;
}
}  // namespace

TEST(LevelEndOrder, AWinThenTheNextLevel) {
    OnlineLevel level(9);
    Trace trace(*level.game);
    trace.Run("type APPLE\nkey ENTER");
    trace.Seconds(5.0f);
    trace.Run("tap UI/Pages/Win/NextButton");
    trace.Seconds(3.0f);
    ExpectTrace(trace.Text(), R"(0 log level ended: won
0 log statistics: won with 1 guesses
0 event ce_z_play_games_1
0 counter 10
0 played 1
0 guesses 1
0 saved ["APPLE"]
150 event c_en_winfinish_level10
150 page Win
151 log send Data :
152 log Error: 404 not_found: unknown rpc
152 guesses 0
152 saved []
300 log interstitial requested
300 event ad_impression
300 interstitials 1
301 page GamePlay
318 popups ["RateUs"]
318 rate shown true
331 event c_en_reach_level11
331 boosters [eraser]
)");
}

TEST(LevelEndOrder, ALossARetryByVideoAndGivingUp) {
    OnlineLevel level(10);
    Trace trace(*level.game);
    for (int i = 0; i < 6; ++i) {
        trace.Run("type " + std::string(kWrong[i], kWrong[i] + 5) + "\nkey ENTER");
        trace.Seconds(2.0f);
    }
    trace.Seconds(2.0f);
    trace.Run("tap UI/Popups/Lose/Panel/RetryButton");
    trace.Seconds(0.5f);
    level.game->services().ads->WatchRewardedToEnd();
    trace.Seconds(2.0f);
    trace.Call([] { Scripts::Manager::GameManager::instance->OpenExitPopup(); });
    trace.Seconds(1.0f);
    trace.Run("tap UI/Popups/LevelExit/Panel/YesButton");
    trace.Seconds(2.0f);
    ExpectTrace(trace.Text(), R"(0 guesses 1
0 saved ["PAPPY"]
120 guesses 2
120 saved ["PAPPY","CRANE"]
240 guesses 3
240 saved ["PAPPY","CRANE","EERIE"]
360 guesses 4
360 saved ["PAPPY","CRANE","EERIE","STONE"]
480 guesses 5
480 saved ["PAPPY","CRANE","EERIE","STONE","BRAVE"]
600 log level ended: lost
600 event ce_z_play_games_1
600 played 1
600 guesses 0
600 saved []
720 event c_en_failfinish_level10
721 log send Data :
722 log Error: 404 not_found: unknown rpc
737 popups ["Lose"]
840 event ad_impression
840 rewarded 1
871 event c_en_againrewarded_level10
889 popups []
1008 popups ["LevelExit"]
1050 log interstitial requested
1050 event ad_impression
1050 event c_en_exit_level11
1050 page Main
1050 counter 11
1050 interstitials 1
1068 popups []
)");
}
