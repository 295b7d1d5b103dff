// Every animated screen at a phone's sizes, frame by frame (update + render
// on the offscreen path): BM_<Screen>/540/960 and /1080/1920, each with the
// counters of ScreenTimer.h (median_ms, p99_ms, worst_ms, copy_ms,
// ratio_to_copy, redrawn_share, ns_per_redrawn_px). The budget is a p99 of
// at most 4 ms at 1080 x 1920.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ScreenTimer.h"
#include "core/DictionaryManager.h"
#include "core/TutorialManager.h"
#include "core/TutorialThis.h"
#include "economy/AdsManager.h"
#include "economy/BrushBoosterManager.h"
#include "economy/BulbBoosterManager.h"
#include "economy/EraserBoosterManager.h"
#include "services/GameDataController.h"
#include "economy/ShopManager.h"
#include "economy/SpinWheelManager.h"
#include "economy/SpinWheelMechanics.h"
#include "economy/TurnPieceLights.h"
#include "platform/PreferenceStore.h"
#include "platform/Utf.h"
#include "platform/ui/ScrollView.h"
#include "shell/AppStart.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace {

using PelmoUI::PelmoUIManager;
using PelmoUI::UIType;

// The accepted words in order: the level's answer is word(0).
std::string Word(int i) {
    static std::vector<std::u16string> words = Scripts::Manager::DictionaryManager::instance->allWords.Sorted();
    return platform::Utf::ToUtf8(words[static_cast<size_t>(i)]);
}

// A level with answer word(0), `rows` wrong rows entered and turned over.
bool StartLevel(BenchScreen& s, int rows) {
    s.Run("start " + Word(0));
    s.Advance(1.0f);
    for (int r = 0; r < rows; ++r) {
        s.Run("type " + Word(r + 1));
        s.Run("key ENTER");
        s.Advance(2.5f);
    }
    return PelmoUIManager::ActivePageId() == "GamePlay";
}

// Types `word` and presses Enter; the animation starts on the next frame.
bool Enter(BenchScreen& s, const std::string& word) {
    s.Run("type " + word);
    s.Run("key ENTER");
    return true;
}

// Times `frames` frames after `setup` (a new game each run when `freshGame`).
void Measure(benchmark::State& state, std::function<bool(BenchScreen&)> setup, int frames, bool freshGame = false) {
    ScreenAnimation a;
    a.setup = std::move(setup);
    a.frames = frames;
    a.freshGame = freshGame;
    MeasureScreen(state, a);
}

// A level with `rows` wrong rows turned over, then word(`word`) entered:
// the `frames` frames from the Enter.
void RowEntered(benchmark::State& state, int rows, int word, int frames, bool freshRenderer = false) {
    ScreenAnimation a;
    a.setup = [rows, word](BenchScreen& s) { return StartLevel(s, rows) && Enter(s, Word(word)); };
    a.frames = frames;
    a.freshRenderer = freshRenderer;
    MeasureScreen(state, a);
}

// The first row of a level on a renderer that has drawn only the page before.
void BM_RevealFirstRow(benchmark::State& state) { RowEntered(state, 0, 1, 100, true); }
BENCHMARK(BM_RevealFirstRow)->Apply(PhoneSizes)->Iterations(4);

// The third row of a level (the renderer warm from earlier levels).
void BM_RevealLaterRow(benchmark::State& state) { RowEntered(state, 2, 3, 100); }
BENCHMARK(BM_RevealLaterRow)->Apply(PhoneSizes)->Iterations(4);

// The winning row turning over, then the win page ("Splendid!", confetti).
void BM_WinPage(benchmark::State& state) { RowEntered(state, 1, 0, 300); }
BENCHMARK(BM_WinPage)->Apply(PhoneSizes)->Iterations(3);

// The sixth wrong row turning over, then the lose popup.
void BM_LosePopup(benchmark::State& state) { RowEntered(state, 5, 6, 240); }
BENCHMARK(BM_LosePopup)->Apply(PhoneSizes)->Iterations(3);

// ---- pages and popups: opened, then closed by the back key ----

void PageSlide(benchmark::State& state, const char* id, UIType type, const char* from) {
    ScreenAnimation a;
    a.setup = [id, type, from](BenchScreen& s) {
        if (std::string(from) == "GamePlay") StartLevel(s, 1);
        else s.Run("resume"), PelmoUIManager::Open("Main", UIType::Page);
        s.Advance(1.5f);
        PelmoUIManager::Open(id, type);
        return true;
    };
    a.frames = 90;
    a.beforeFrame = [](BenchScreen& s, int f) {
        if (f == 45) s.Run("back");
    };
    MeasureScreen(state, a);
}
BENCHMARK_CAPTURE(PageSlide, Statistic, "Statistic", UIType::Page, "Main")->Name("BM_PageSlide/Statistic")->Apply(PhoneSizes)->Iterations(4);
BENCHMARK_CAPTURE(PageSlide, Shop, "Shop", UIType::Page, "GamePlay")->Name("BM_PageSlide/Shop")->Apply(PhoneSizes)->Iterations(4);
BENCHMARK_CAPTURE(PageSlide, SpinWheel, "SpinWheel", UIType::Page, "Main")->Name("BM_PageSlide/SpinWheel")->Apply(PhoneSizes)->Iterations(4);
BENCHMARK_CAPTURE(PageSlide, LeaderBoard, "LeaderBoard", UIType::Page, "Main")->Name("BM_PageSlide/LeaderBoard")->Apply(PhoneSizes)->Iterations(4);
BENCHMARK_CAPTURE(PageSlide, Settings, "Settings", UIType::Popup, "Main")->Name("BM_PageSlide/SettingsPopup")->Apply(PhoneSizes)->Iterations(4);
BENCHMARK_CAPTURE(PageSlide, Language, "LanguageSelect", UIType::Popup, "GamePlay")->Name("BM_PageSlide/LanguagePopup")->Apply(PhoneSizes)->Iterations(4);

// ---- boosters ----

// A booster's row shows from three finished levels; its tutorial was seen.
void BoostersReady() {
    Scripts::Controller::GameDataController::instance->playedGameCount = 3;
    for (auto* key : {"BulbBoosterTutorialShow", "EraserBoosterTutorialShow", "BrushBoosterTutorialShow"})
        platform::PreferenceStore::Current().SetInt(key, 1);
}

template <class Manager>
void Booster(benchmark::State& state, const char* button, float lead, int frames) {
    ScreenAnimation a;
    a.setup = [button, lead](BenchScreen& s) {
        BoostersReady();
        Manager::instance->AddFreeBooster(1);
        StartLevel(s, 1);
        s.Run(std::string("tap UI/Pages/GamePlay/Boosters/") + button);
        s.Advance(lead);
        return Manager::instance->busy();
    };
    a.frames = frames;
    MeasureScreen(state, a);
}

// The bulb's letter strip running through a tile (1.55 s).
void BM_Bulb(benchmark::State& state) { Booster<Scripts::Booster::BulbBoosterManager>(state, "BulbButton", 0.6f, 90); }
BENCHMARK(BM_Bulb)->Apply(PhoneSizes)->Iterations(4);

// The eraser greying keys.
void BM_Eraser(benchmark::State& state) {
    Booster<Scripts::Booster::EraserBoosterManager>(state, "EraserButton", 0.0f, 150);
}
BENCHMARK(BM_Eraser)->Apply(PhoneSizes)->Iterations(3);

// The brush over the five copies of the last guess, lifted, wiped and dissolving (6 s).
void BM_Brush(benchmark::State& state) {
    Booster<Scripts::Booster::BrushBoosterManager>(state, "BrushButton", 0.1f, 360);
}
BENCHMARK(BM_Brush)->Apply(PhoneSizes)->Iterations(2);

// A booster's spotlight pulsing over the game page with the house banner
// shown (the eraser's tutorial, due after the first finished level).
void BM_BoosterSpotlight(benchmark::State& state) {
    ScreenAnimation a;
    a.setup = [](BenchScreen& s) {
        Scripts::Controller::GameDataController::instance->playedGameCount = 1;
        StartLevel(s, 1);
        s.Advance(4.0f);  // the banner has loaded, the spotlight shows
        auto* ads = Scripts::Manager::AdsManager::instance;
        auto* tutorial = Scripts::Manager::TutorialManager::instance;
        return ads && ads->bannerShown() && tutorial && tutorial->spotlight && tutorial->spotlight->isOpen();
    };
    a.frames = 120;
    a.freshGame = true;
    MeasureScreen(state, a);
}
BENCHMARK(BM_BoosterSpotlight)->Apply(PhoneSizes)->Iterations(2);

// ---- the spin wheel ----

bool OpenWheel(BenchScreen& s) {
    s.Run("resume");
    s.Advance(4.0f);
    Scripts::Manager::SpinWheelManager::instance->OpenSpinWheel("Main");
    s.Advance(1.0f);
    return s.scene->FindFirst<Scripts::Controller::SpinWheelMechanics>() != nullptr;
}

// The wheel turning at full speed while the next lamp blinks.
void BM_SpinWheelTurning(benchmark::State& state) {
    Measure(
        state,
        [](BenchScreen& s) {
            if (!OpenWheel(s)) return false;
            auto* wheel = s.scene->FindFirst<Scripts::Controller::SpinWheelMechanics>();
            wheel->spinRotateSlowPower = 0;  // it keeps turning for the whole run
            wheel->SpinTheWheel();
            if (wheel->lights) wheel->lights->TurnOnUpToCurrentLight(2);
            s.Advance(0.5f);
            return true;
        },
        120, true);
}
BENCHMARK(BM_SpinWheelTurning)->Apply(PhoneSizes)->Iterations(3);

// A whole spin from the button: the turn, the stop, the gift's flight and coins.
void BM_SpinWheelFullSpin(benchmark::State& state) {
    Measure(
        state,
        [](BenchScreen& s) {
            if (!OpenWheel(s)) return false;
            s.Run("tap UI/Pages/SpinWheel/SpinButton");
            return true;
        },
        480, true);
}
BENCHMARK(BM_SpinWheelFullSpin)->Apply(PhoneSizes)->Iterations(2);

// ---- coins, leaderboard, splash ----

// A gain of coins on the game page: eight coins fly to the counter.
void BM_CoinFlight(benchmark::State& state) {
    Measure(
        state,
        [](BenchScreen& s) {
            StartLevel(s, 1);
            Scripts::Manager::ShopManager::instance->UpdateAndAnimateCredit(50);
            return true;
        },
        120);
}
BENCHMARK(BM_CoinFlight)->Apply(PhoneSizes)->Iterations(4);

// The leaderboard page with 50 rows (names of several languages, medals),
// scrolled 14 units a frame, down and back.
void BM_LeaderboardScroll(benchmark::State& state) {
    ScreenAnimation a;
    a.setup = [](BenchScreen& s) {
        s.Run("resume");
        OpenFullBoard(*s.scene);
        return s.scene->FindFirst<platform::ScrollView>() != nullptr;
    };
    a.frames = 240;
    a.beforeFrame = [](BenchScreen& s, int f) {
        auto* view = s.scene->FindFirst<platform::ScrollView>();
        view->ScrollBy(f < 120 ? 14.0f : -14.0f);
    };
    MeasureScreen(state, a);
}
BENCHMARK(BM_LeaderboardScroll)->Apply(PhoneSizes)->Iterations(4);

// The opening: the splash over the main page, to its end (a new game each run).
void BM_Splash(benchmark::State& state) {
    Measure(
        state,
        [](BenchScreen& s) {
            Scripts::Shell::AppStart::Begin(*s.scene->root().Find("UI"));
            return true;
        },
        240, true);
}
BENCHMARK(BM_Splash)->Apply(PhoneSizes)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
