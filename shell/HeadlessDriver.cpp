#include "shell/HeadlessDriver.h"
#include "shell/friends/FriendDriver.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/DictionaryManager.h"
#include "core/GameManager.h"
#include "core/KeyboardManager.h"
#include "core/Languages.h"
#include "core/SubmitNotificationCheck.h"
#include "core/Tile.h"
#include "core/TutorialManager.h"
#include "core/WarningManager.h"
#include "services/GameDataController.h"
#include "economy/ShopManager.h"
#include "shell/AppStart.h"
#include "shell/leaderboard/LeaderboardDriver.h"
#include "shell/economy/EconomyState.h"
#include "shell/BoosterState.h"
#include "core/StatisticManager.h"
#include "shell/splash/SplashScript.h"
#include "ui/LocalizationManager.h"
#include "shell/howtoplay/HowToPlayManager.h"
#include "shell/howtoplay/HowToPlayPage.h"
#include "shell/FocusDriver.h"
#include "shell/settings/SettingsState.h"
#include "services/AnalyticsService.h"
#include "services/RemoteConfigService.h"
#include "platform/Scene.h"
#include "ui/pelmoui/BackButtonController.h"
#include "ui/pelmoui/GeneralPopUp.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/services/Announcer.h"
#include "platform/ui/AccessibilityLabel.h"
#include "platform/ui/Text.h"
#include "platform/Utf.h"

namespace Scripts::Shell {

using Manager::GameManager;
using Manager::KeyboardManager;
using nlohmann::json;

namespace {
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string Upper(const std::string& word) {
    return platform::Utf::ToUtf8(Util::Languages::CultureOf(Util::Languages::Current()).ToUpper(platform::Utf::ToUtf16(word)));
}
}  // namespace

namespace {
// Page framework: the screens shown (`state` "page" and "popups") and the device back key.
void AddNavigationState(json& state, platform::Scene& scene) {
    state["page"] = PelmoUI::PelmoUIManager::ActivePageId();
    state["popups"] = PelmoUI::PelmoUIManager::ActivePopupIds();
    // The message popup outside the list blocks taps too.
    if (auto* message = PelmoUI::GeneralPopUp::instance; message && message->isOpen()) state["popups"].push_back("GeneralPopUp");
    // The two screens over every page: the splash at start, the welcome page once per install.
    auto* splash = scene.FindFirst<Controller::SplashScript>();
    state["splash"] = splash && splash->isActiveAndEnabled();
    auto* welcome = Manager::HowToPlayManager::instance;
    state["welcome"] = welcome && welcome->isOpen() && !welcome->isFromSettings();
}

void PressBack() {
    if (auto* back = PelmoUI::BackButtonController::instance) back->OnBackKeyReleased();
    else PelmoUI::PelmoUIManager::BackProgress();
}

// A level is played on the page "GamePlay".
void OpenGamePage() { PelmoUI::PelmoUIManager::Open("GamePlay", PelmoUI::UIType::Page); }
}  // namespace

namespace {
// Tutorial and how-to-play: `tutorial` starts the tutorial level (only at
// level counter 0, as the level flows do), `howtoplay` opens the rules popup
// as the settings do, `welcome` shows the welcome page if it was never shown.
void TutorialCommand(HeadlessDriver& driver, const std::string& cmd) {
    if (cmd == "howtoplay") return Controller::HowToPlayPage::OpenFromSettings();
    if (cmd == "welcome") {
        if (auto* welcome = Manager::HowToPlayManager::instance) welcome->DecideAndShow();
        return;
    }
    auto* dict = Manager::DictionaryManager::instance;
    auto* tutorial = Manager::TutorialManager::instance;
    if (!dict || !tutorial) return driver.Error("no game");
    if (dict->ActiveWordCount() != 0) return driver.Error("the tutorial is played only at level counter 0");
    AppStart::Skip(tutorial->scene());
    OpenGamePage();
    tutorial->StartTutorial();
    AppStart::Settle(tutorial->scene());
}
}  // namespace

namespace {
// `stats open FROM` opens the statistics page as its buttons do (FROM: Main
// or GamePlay); `stats win N`, `stats lose N`, `stats skip N` record a level
// end with N guesses; `stats reset` clears them as the reset popup's confirm does.
void AddStatisticsCommands(HeadlessDriver& driver) {
    driver.AddCommand("stats", [&driver](const std::vector<std::string>& args) {
        auto* stats = Manager::StatisticManager::instance;
        if (!stats) return driver.Error("no statistics");
        if (args.size() == 2 && args[0] == "open") {
            if (args[1] != "Main" && args[1] != "GamePlay") return driver.Error("stats open: FROM is Main or GamePlay");
            return stats->OpenStatisticPage(args[1]);
        }
        if (args.size() == 1 && args[0] == "reset") return stats->ResetStatistics();
        if (args.size() == 2 && (args[0] == "win" || args[0] == "lose" || args[0] == "skip"))
            return stats->SetStatistics(args[0] == "win", std::stoi(args[1]), args[0] == "skip");
        driver.Error("usage: stats open FROM | stats win|lose|skip N | stats reset");
    });
}
}  // namespace

namespace {
// `friend pass WORD` and `friend challenge WORD LANG` start a friend's word
// as the friend-word popup and a received challenge link do.
void AddFriendCommands(HeadlessDriver& driver) {
    driver.AddCommand("friend", [&driver](const std::vector<std::string>& args) {
        auto* gm = GameManager::instance;
        if (!gm) return driver.Error("no game");
        bool pass = args.size() == 2 && args[0] == "pass";
        bool challenge = args.size() == 3 && args[0] == "challenge";
        if (!pass && !challenge) return driver.Error("usage: friend pass WORD | friend challenge WORD LANG");
        std::string lang = challenge ? args[2] : std::string();
        if (challenge && Util::Languages::IndexOf(lang) < 0) return driver.Error("unknown language: " + lang);
        auto culture = Util::Languages::CultureOf(challenge ? lang : Util::Languages::Current());
        std::u16string word = culture.ToUpper(platform::Utf::ToUtf16(args[1]));
        if (word.size() != static_cast<size_t>(GameManager::kColumns)) return driver.Error("the word must have 5 letters");
        AppStart::Skip(gm->scene());
        gm->StartGameForChallengeFriend(word, pass ? PuzzleType::PassToAFriend : PuzzleType::ChallengeAFriend, lang);
        AppStart::Settle(gm->scene());
    });
}
}  // namespace

HeadlessDriver::HeadlessDriver(platform::Scene& scene, std::ostream& out) : scene_(scene), out_(out) {
    AddStatisticsCommands(*this);
    AddFriendCommands(*this);
    LeaderboardDriver::AddCommands(*this);
    FriendDriver::Add(*this);
    FocusDriver::AddCommands(*this);
}

HeadlessDriver::~HeadlessDriver() = default;

platform::Renderer& HeadlessDriver::renderer() {
    if (!renderer_) renderer_ = std::make_unique<platform::Renderer>(scene_);
    return *renderer_;
}

platform::InputSystem& HeadlessDriver::input() {
    if (!input_) input_ = std::make_unique<platform::InputSystem>(scene_);
    return *input_;
}

void HeadlessDriver::AddCommand(const std::string& name, Command command) {
    extra_.emplace_back(name, std::move(command));
}

void HeadlessDriver::Error(const std::string& message) { out_ << json{{"error", message}}.dump() << std::endl; }

void HeadlessDriver::Run(std::istream& in) {
    for (std::string line; std::getline(in, line);)
        if (!Execute(line)) return;
}

bool HeadlessDriver::Execute(const std::string& raw) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line_ = line;
    auto args = Words(line);
    if (args.empty() || args[0][0] == '#') return true;
    const std::string& cmd = args[0];
    try {
        if (cmd == "quit") return false;
        if (cmd == "start" && args.size() == 2) Start(args[1]);
        else if (cmd == "resume" && args.size() == 1) Resume();
        else if (cmd == "back" && args.size() == 1) PressBack();
        else if (cmd == "lang" && args.size() == 2) ChangeLanguage(args[1]);
        else if (cmd == "shot" && (args.size() == 2 || args.size() == 4)) Shot(args);
        else if (cmd == "tap" && args.size() == 2) Tap(args[1]);
        else if (cmd == "tree" && args.size() <= 2) Tree(args.size() == 2 ? args[1] : std::string());
        else if (cmd == "key" && args.size() == 2) PressKey(args[1]);
        else if ((cmd == "tutorial" || cmd == "howtoplay" || cmd == "welcome") && args.size() == 1) TutorialCommand(*this, cmd);
        else if (cmd == "type" && args.size() == 2) {
            for (char16_t c : platform::Utf::ToUtf16(Upper(args[1]))) {
                PressKey(platform::Utf::ToUtf8(c));
                scene_.Frame();
            }
        } else if (cmd == "advance" && args.size() == 2) {
            float seconds = std::stof(args[1]);
            if (!(seconds >= 0) || seconds > 3600) throw std::invalid_argument("seconds out of range");
            scene_.Advance(seconds);
        } else if (cmd == "state" && args.size() == 1) {
            out_ << State().dump() << std::endl;
        } else {
            for (auto& [name, command] : extra_)
                if (name == cmd) {
                    command(std::vector<std::string>(args.begin() + 1, args.end()));
                    return true;
                }
            Error("unknown command: " + line);
        }
    } catch (const std::exception& e) {
        Error("bad command '" + line + "': " + e.what());
    }
    return true;
}

void HeadlessDriver::Start(const std::string& word) {
    auto* gm = GameManager::instance;
    if (!gm) return Error("no game");
    std::u16string upper = platform::Utf::ToUtf16(Upper(word));
    if (upper.size() != static_cast<size_t>(GameManager::kColumns)) return Error("the word must have 5 letters");
    AppStart::Skip(scene_);
    OpenGamePage();
    gm->PrepareLevel(PuzzleType::Regular, upper, false);
    AppStart::Settle(scene_);
}

void HeadlessDriver::Resume() {
    auto* gm = GameManager::instance;
    auto* dict = Manager::DictionaryManager::instance;
    if (!gm || !dict) return Error("no game");
    std::u16string word = dict->GetWord();
    if (word.empty()) return Error("no level word for the current level");
    AppStart::Skip(scene_);
    OpenGamePage();
    gm->PrepareLevel(PuzzleType::Regular, word, true);
    AppStart::Settle(scene_);
}

void HeadlessDriver::ChangeLanguage(const std::string& code) {
    auto* l10n = Manager::LocalizationManager::instance;
    if (!l10n) return Error("no localisation");
    if (Util::Languages::IndexOf(code) < 0) return Error("unknown language: " + code);
    // What the language popup's confirm does: pick, confirm, wait for the change.
    l10n->OnClickLanguageButton(code);
    l10n->CloseLanguagePanelWithChaging();
    for (int i = 0; i < 600 && l10n->isChangingLanguage(); ++i) scene_.Frame();
}

void HeadlessDriver::Shot(const std::vector<std::string>& args) {
    int width = 540, height = 960;
    if (args.size() == 4) {
        width = std::stoi(args[2]);
        height = std::stoi(args[3]);
        if (width < 16 || height < 16 || width > 4096 || height > 4096) return Error("shot size out of range");
    }
    if (!renderer().SavePng(args[1], width, height)) Error("could not write " + args[1]);
}

void HeadlessDriver::Tap(const std::string& path) {
    platform::Element* e = scene_.root().Find(path);
    if (!e) return Error("no element at " + path);
    if (!e->activeInHierarchy()) return Error("element is hidden: " + path);
    input().ClickElement(*e);
}

json HeadlessDriver::TreeOf(const platform::Element& element) {
    auto corners = element.GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    auto round = [](float v) { return std::round(v * 10) / 10; };
    json node{{"name", element.name()},
              {"active", element.activeSelf()},
              {"rect", {round(minX), round(minY), round(maxX - minX), round(maxY - minY)}}};
    if (auto* text = element.GetComponent<platform::Text>()) node["text"] = text->text;
    if (auto label = platform::AccessibilityLabel::Of(element); !label.empty()) node["label"] = label;
    json children = json::array();
    for (auto& child : element.children()) children.push_back(TreeOf(*child));
    node["children"] = children;
    return node;
}

void HeadlessDriver::Tree(const std::string& path) {
    const platform::Element* e = path.empty() ? &scene_.root() : scene_.root().Find(path);
    if (!e) return Error("no element at " + path);
    out_ << TreeOf(*e).dump() << std::endl;
}

void HeadlessDriver::PressKey(const std::string& key) {
    auto* keyboard = KeyboardManager::instance;
    if (!keyboard) return Error("no keyboard");
    using Key::KeyFunction;
    KeyFunction function = KeyFunction::Type;
    char16_t letter = 0;
    if (key == "ENTER") function = KeyFunction::Enter;
    else if (key == "DELETE") function = KeyFunction::Delete;
    else if (key == "CLEAR") function = KeyFunction::Clear;
    else {
        std::u16string u = platform::Utf::ToUtf16(Upper(key));
        if (u.size() != 1) return Error("not a key: " + key);
        letter = u[0];
    }
    for (auto* k : keyboard->keys)
        if (k->keyFunction == function && (function != KeyFunction::Type || k->_char == letter)) {
            k->Press();
            return;
        }
    if (function == KeyFunction::Clear) {
        // The layouts carry no clear key; clear the row as the key would.
        if (auto* gm = GameManager::instance) gm->OnClickForClear();
        return;
    }
    Error("no key for '" + key + "' on the shown keyboard");
}

namespace {
// The online services' part of `state`: every remote value as it stands and
// the analytics events sent so far in this run.
void AddServiceState(json& state) {
    auto* config = Service::RemoteConfigService::instance;
    state["remoteConfig"] = config ? config->ToJson() : json::object();
    auto* analytics = Service::AnalyticsService::instance;
    state["eventsSent"] = analytics ? analytics->eventsSent() : 0;
}
}  // namespace

namespace {
// Coins, the played-word counter and the statistics (`state` "coins",
// "playedGameCount" and "stats").
void AddEconomyState(json& state) {
    auto* shop = Manager::ShopManager::instance;
    state["coins"] = shop ? shop->Credit : 0;
    auto* data = Controller::GameDataController::instance;
    state["playedGameCount"] = data ? data->playedGameCount.Value() : 0;
    json stats{{"winLevel", 0}, {"lostLevel", 0}, {"currentStreak", 0}, {"bestStreak", 0},
               {"distribution", std::vector<int32_t>(6, 0)}, {"score", 0}, {"periodicScore", 0}, {"hardModeWins", 0}};
    if (auto* s = Manager::StatisticManager::instance) {
        stats = {{"winLevel", s->winLevel()},         {"lostLevel", s->lostLevel},
                 {"currentStreak", s->currentStreak}, {"bestStreak", s->bestStreak},
                 {"distribution", s->guessDistributions}, {"score", s->Score()},
                 {"periodicScore", s->periodicScore}, {"hardModeWins", s->hardModeWins}};
    }
    state["stats"] = stats;
}
}  // namespace

json HeadlessDriver::State() const {
    json state;
    state["language"] = Util::Languages::Current();
    auto* dict = Manager::DictionaryManager::instance;
    state["counter"] = dict ? dict->ActiveWordCount() : 0;
    json level;
    if (auto* gm = GameManager::instance) {
        level["puzzleType"] = static_cast<int>(gm->puzzleType);
        level["answer"] = platform::Utf::ToUtf8(gm->answer);
        json guesses = json::array();
        for (auto& g : gm->guesses) guesses.push_back(platform::Utf::ToUtf8(g));
        level["guesses"] = guesses;
        level["currentRow"] = gm->currentRow;
        level["typed"] = platform::Utf::ToUtf8(gm->collectedWord);
        json rows = json::array();
        for (auto& row : gm->words) {
            json r = json::array();
            for (auto* tile : row) {
                // An emptied tile keeps its old letter internally; report what it holds.
                bool holds = tile->char_ && static_cast<int>(tile->status) >= static_cast<int>(TileStatus::PlayingWithLetter);
                r.push_back({{"char", holds ? platform::Utf::ToUtf8(tile->char_) : std::string()},
                             {"status", static_cast<int>(tile->status)}});
            }
            rows.push_back(r);
        }
        level["rows"] = rows;
        json submit{{"label", ""}, {"face", "default"}};
        if (auto* check = gm->submitNotificationCheck) {
            if (check->_text) submit["label"] = check->_text->text;
            using Face = Controller::SubmitNotificationCheck::Face;
            submit["face"] = check->face() == Face::Right ? "right" : check->face() == Face::Wrong ? "wrong" : "default";
        }
        state["submit"] = submit;
    }
    state["level"] = level;
    json keys = json::object();
    if (auto* keyboard = KeyboardManager::instance)
        for (auto* k : keyboard->keys)
            if (k->keyFunction == Key::KeyFunction::Type) keys[platform::Utf::ToUtf8(k->_char)] = static_cast<int>(k->status);
    state["keys"] = keys;
    json banner{{"text", ""}, {"alpha", 0}};
    if (auto* w = Manager::WarningManager::instance) {
        if (w->warningText) banner["text"] = w->warningText->text;
        if (w->canvasGroup) banner["alpha"] = std::round(w->canvasGroup->alpha * 1000) / 1000;
    }
    state["banner"] = banner;
    state["announcements"] = platform::Announcer::Current().announced();
    AddNavigationState(state, scene_);
    AddServiceState(state);
    AddEconomyState(state);
    LeaderboardDriver::AddState(state);
    SettingsState::AddTo(state);
    FocusDriver::AddState(state, scene_);
    FriendDriver::AddState(state);
    EconomyState::Add(state);
    BoosterState::Add(state);
    return state;
}

}  // namespace Scripts::Shell
