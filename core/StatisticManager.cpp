#include "core/StatisticManager.h"

#include "core/Languages.h"
#include "core/LevelEvents.h"
#include "core/LevelResult.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <stdexcept>
#include <ctime>
#include <numeric>

#include "services/GameDataController.h"
#include "services/AnalyticsService.h"
#include "services/Events.h"
#include "services/RemoteConfigService.h"
#include "platform/Culture.h"
#include "platform/Device.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "ui/pelmoui/BackPageController.h"
#include "ui/pelmoui/PelmoPageChild.h"
#include "ui/pelmoui/PelmoUIManager.h"
#include "core/StatisticChart.h"

namespace Scripts::Manager {

using platform::PreferenceStore;

namespace {
int ReadOrCreateInt(PreferenceStore& store, const char* key, int32_t defaultValue) {
    if (!store.HasKey(key)) store.SetInt(key, defaultValue);
    return store.GetInt(key, defaultValue);
}

// A count as stored, brought into 0..kMaxCount: only a damaged or edited
// store holds anything else.
int32_t InRange(int32_t value, const std::string& what) {
    const int32_t kept = std::clamp(value, 0, StatisticManager::kMaxCount);
    if (kept != value)
        platform::Log::Warning("statistics: " + what + " " + std::to_string(value) + " is out of range; using " +
                               std::to_string(kept));
    return kept;
}

std::string Zeros() { return "0,0,0,0,0,0"; }

}  // namespace

std::vector<int32_t> StatisticManager::ParseDistribution(const std::string& text) {
    std::vector<int32_t> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        const size_t first = piece.find_first_not_of(" \t");
        const size_t last = piece.find_last_not_of(" \t");
        piece = first == std::string::npos ? std::string() : piece.substr(first, last - first + 1);
        if (!piece.empty()) {
            int64_t value = 0;
            const char* b = piece.data();
            const char* e = b + piece.size();
            if (*b == '+') ++b;
            auto [ptr, ec] = std::from_chars(b, e, value);
            if (ptr != e || (ec != std::errc() && ec != std::errc::result_out_of_range))
                throw std::invalid_argument("Input string was not in a correct format: \"" + piece + "\"");
            // A number past 32 bits is kept at the nearest end; Load() brings it into range.
            if (ec == std::errc::result_out_of_range) value = *b == '-' ? INT64_MIN : INT64_MAX;
            out.push_back(static_cast<int32_t>(
                std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
        }
        start = end + 1;
    }
    return out;
}

namespace {

int LocalDayOfYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_yday + 1;
}
}  // namespace

void StatisticManager::OnAwake() {
    if (!dayOfYear) dayOfYear = LocalDayOfYear;
}

void StatisticManager::Start() {
    if (!loaded_) Load();
    if (chartToggleButton) {
        chartToggleButton->RemoveAllListeners();
        chartToggleButton->AddListener([this] { OnClickChartToggleButton(); });
    }
    if (shareButton) {
        shareButton->RemoveAllListeners();
        shareButton->AddListener([this] { TakeScreenshotAndShare(); });
    }
}

void StatisticManager::Load() {
    loaded_ = true;
    auto& store = PreferenceStore::Current();
    lostLevel = InRange(ReadOrCreateInt(store, kLostLevelKey, 0), "lost count");
    currentStreak = InRange(ReadOrCreateInt(store, kCurrentStreakKey, 0), "current streak");
    bestStreak = InRange(ReadOrCreateInt(store, kBestStreakKey, 0), "best streak");
    if (!store.HasKey(kDistributionKey)) store.SetString(kDistributionKey, Zeros());
    try {
        guessDistributions = ParseDistribution(store.GetString(kDistributionKey));
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
        guessDistributions.assign(kGuessCounts, 0);
    }
    // One place for every guess count: a short list is filled up, a long one cut.
    if (guessDistributions.size() > static_cast<size_t>(kGuessCounts))
        platform::Log::Warning("statistics: the distribution has " + std::to_string(guessDistributions.size()) +
                               " entries; the ones past " + std::to_string(kGuessCounts) + " are dropped");
    guessDistributions.resize(kGuessCounts, 0);
    for (size_t i = 0; i < guessDistributions.size(); ++i)
        guessDistributions[i] = InRange(guessDistributions[i], "wins in " + std::to_string(i + 1));
    RecomputeWinLevel();
    _useLineChart = ReadOrCreateInt(store, kUseLineChartKey, 1) == 1;
    hardModeWins = InRange(store.GetInt(kHardModeWinsKey, 0), "hard-mode wins");
}

void StatisticManager::DataInit() { Load(); }

int64_t StatisticManager::DistributionSum() const {
    return std::accumulate(guessDistributions.begin(), guessDistributions.end(), int64_t{0});
}

void StatisticManager::RecomputeWinLevel() {
    _safeWinLevel = static_cast<int32_t>(std::min<int64_t>(DistributionSum(), std::numeric_limits<int32_t>::max()));
}

std::string StatisticManager::DistributionText() const {
    std::string out;
    for (size_t i = 0; i < guessDistributions.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(guessDistributions[i]);
    }
    return out;
}

void StatisticManager::SetStatistics(bool win, int32_t guessNumber, bool isSkipLevel) {
    periodicScore = 0;
    if (win) {
        const int32_t i = guessNumber - 1;
        if (i >= 0 && i < static_cast<int32_t>(guessDistributions.size())) {
            guessDistributions[i] += 1;
            currentStreak += 1;
            RecomputeWinLevel();
            Controller::GameDataController::SendAttributionWinGameEvent(winLevel());
            periodicScore += 1;
        }
        if (bestStreak < currentStreak) {
            bestStreak = currentStreak;
            periodicScore += 1;
        }
    } else {
        lostLevel += 1;
        if (!isSkipLevel) currentStreak = 0;
    }
    SaveStatistics();
}

void StatisticManager::RecordHardModeWin() {
    hardModeWins = std::min(hardModeWins + 1, kMaxCount);
    SaveStatistics();
}

void StatisticManager::SaveStatistics() {
    auto& store = PreferenceStore::Current();
    store.SetInt(kLostLevelKey, lostLevel);
    store.SetInt(kBestStreakKey, bestStreak);
    store.SetInt(kCurrentStreakKey, currentStreak);
    store.SetString(kDistributionKey, DistributionText());
    store.SetInt(kUseLineChartKey, _useLineChart ? 1 : 0);
    store.SetInt(kHardModeWinsKey, hardModeWins);
    store.Save();
}

std::string StatisticManager::WinRateText(int32_t wins, int32_t lost) {
    const int64_t played = static_cast<int64_t>(wins) + lost;
    if (played <= 0) return "-";
    return platform::Culture::Device().FormatPercent(static_cast<double>(wins) / static_cast<double>(played), 0);
}

std::string StatisticManager::AverageGuessText(const std::vector<int32_t>& distribution) {
    int64_t n = 0, s = 0;
    for (size_t i = 0; i < distribution.size(); ++i) {
        n += distribution[i];
        s += static_cast<int64_t>(i + 1) * distribution[i];
    }
    if (n == 0) return "-";
    return platform::Culture::Device().FormatDecimal(static_cast<double>(s) / static_cast<double>(n), 1);
}

void StatisticManager::Init() {
    RecomputeWinLevel();
    const int32_t wins = winLevel();
    auto set = [](platform::Text* t, const std::string& s) {
        if (t) t->SetText(s);
    };
    set(wordGuessedText, std::to_string(static_cast<int64_t>(lostLevel) + wins));
    set(winRateText, WinRateText(wins, lostLevel));
    set(winLevelCountText, wins == 0 ? "-" : std::to_string(wins));
    set(averageGuessText, AverageGuessText(guessDistributions));
    set(bestStreakText, std::to_string(bestStreak));
    set(currentStreakText, std::to_string(currentStreak));
    if (shareTextButton)
        shareTextButton->SetActive(LevelResult::Stored(PreferenceStore::Current()).has_value());
    if (hardModeWinsText)
        hardModeWinsText->text = Util::Languages::Text("statistics_hard_wins") + ": " + std::to_string(hardModeWins);
    // Without a win there is nothing to chart: the no-data text alone.
    if (DistributionSum() == 0) {
        ShowNoDataOnly();
    } else {
        if (noDataText) noDataText->element().SetActive(false);
        ShowChosenChart();
    }
    UpdateToggleIcon();
    const int32_t cost = Service::RemoteConfigService::instance ? Service::RemoteConfigService::instance->shareCoinCost : 25;
    set(shareCostText, LocalizationManager::Format("+{0}", {std::to_string(cost)}));
}

void StatisticManager::HelperInit() {
    DataInit();
    Init();
}

void StatisticManager::ShowChosenChart() {
    if (lineChart) lineChart->element().SetActive(_useLineChart);
    if (donutChart) donutChart->element().SetActive(!_useLineChart);
    if (_useLineChart && lineChart) {
        lineChart->ResetChart();
        lineChart->Show();
    } else if (!_useLineChart && donutChart) {
        donutChart->ResetChart();
        donutChart->Show();
    }
}

void StatisticManager::ShowNoDataOnly() {
    if (noDataText) noDataText->element().SetActive(true);
    if (lineChart) lineChart->element().SetActive(false);
    if (donutChart) donutChart->element().SetActive(false);
}

void StatisticManager::UpdateToggleIcon() {
    if (chartToggleButtonImage) chartToggleButtonImage->SetText(_useLineChart ? donutChartSprite : lineChartSprite);
}

void StatisticManager::Animate() {
    if (DistributionSum() == 0) return ShowNoDataOnly();
    if (noDataText) noDataText->element().SetActive(false);
    ShowChosenChart();
    UpdateToggleIcon();
}

void StatisticManager::ToggleUseLineChart() {
    _useLineChart = !_useLineChart;
    auto& store = PreferenceStore::Current();
    store.SetInt(kUseLineChartKey, _useLineChart ? 1 : 0);
    store.SetInt(kHardModeWinsKey, hardModeWins);
    store.Save();
}

void StatisticManager::OnClickChartToggleButton() {
    if (DistributionSum() == 0) return ShowNoDataOnly();
    if (noDataText) noDataText->element().SetActive(false);
    if (chartToggleButton) chartToggleButton->interactable = false;
    ToggleUseLineChart();
    ShowChosenChart();
    UpdateToggleIcon();
    StopRoutine(toggleRoutine_);
    toggleRoutine_ = StartRoutine(ActivateToggleLater());
    // On a hidden manager no routine runs: never leave the button dead.
    if (!toggleRoutine_) ActivateChartToggleButton();
}

platform::Routine StatisticManager::ActivateToggleLater() {
    co_await platform::WaitSeconds(kToggleLockSeconds);
    ActivateChartToggleButton();
}

void StatisticManager::ActivateChartToggleButton() {
    if (chartToggleButton) chartToggleButton->interactable = true;
}

void StatisticManager::OpenResetStatisticPopup() { PelmoUI::PelmoUIManager::Open(kResetPopupId, PelmoUI::UIType::Popup); }

void StatisticManager::ResetStatistics() {
    auto& store = PreferenceStore::Current();
    store.SetInt(kLostLevelKey, 0);
    store.SetInt(kBestStreakKey, 0);
    store.SetInt(kCurrentStreakKey, 0);
    store.SetString(kDistributionKey, Zeros());
    store.SetInt(kUseLineChartKey, 1);
    store.SetInt(kHardModeWinsKey, 0);
    store.Save();
    Load();
    Init();
    Animate();
}

void StatisticManager::OpenStatisticPage(const std::string& fromPageId) {
    if (auto name = Service::Events::StatisticsViewed(fromPageId))
        if (auto* analytics = Service::AnalyticsService::instance) analytics->SendAnalyticsEvent(*name);
    if (auto* page = PelmoUI::PelmoUIManager::GetPage(kPageId))
        if (auto* back = page->element().GetComponent<PelmoUI::BackPageController>()) back->SetBackPageId(fromPageId);
    PelmoUI::PelmoUIManager::Open(kPageId, PelmoUI::UIType::Page, [] {
        if (auto* self = StatisticManager::instance) self->HelperInit();
    });
}

void StatisticManager::TakeScreenshotAndShare() {
    if (shareRoutine_.IsRunning()) return;
    shareRoutine_ = StartRoutine(ShareRoutine());
}

platform::Routine StatisticManager::ShareRoutine() {
    if (shareButton) shareButton->interactable = false;
    _finishSharing = false;
    platform::Rect area;
    if (topLeft && bottomRight) {
        const auto a = topLeft->position();
        const auto b = bottomRight->position();
        area = {a.x, b.y, static_cast<float>(static_cast<int>(std::fabs(a.x - b.x))),
                static_cast<float>(static_cast<int>(std::fabs(a.y - b.y)))};
    }
    co_await platform::EndOfFrame();
    const auto folder = platform::Device::Current().TemporaryCachePath();
    const std::string path = (folder / kShareFileName).string();
    const bool sharing = LevelEvents::Heard(&LevelEvents::pictureShared);
    const auto& settings = platform::Settings::Current();
    const std::string playLink = settings.String("deepLink.domain") + "/play";
    const std::string hashtags = settings.String("share.hashtags", "#Wordveil");
    if (auto* analytics = Service::AnalyticsService::instance)
        analytics->SendAnalyticsEvent(Service::Events::kStatisticsShareClick);
    if (sharing)
        LevelEvents::Announce(&LevelEvents::pictureShared,
                              LevelEvents::PictureShare{path, area, " " + playLink + "\n " + hashtags, playLink},
                              LevelEvents::ShareAnswer([](const std::string& result, const std::string& target) {
                                  if (auto* self = StatisticManager::instance) self->SendAnalyticsData(result, target);
                              }));
    else
        _finishSharing = true;
    bool* finished = &_finishSharing;
    co_await platform::WaitUntil([finished] { return *finished; });
    if (shareButton) shareButton->interactable = true;
}

void StatisticManager::SendAnalyticsData(const std::string& result, const std::string& /*shareTarget*/) {
    if (auto* analytics = Service::AnalyticsService::instance)
        analytics->SendAnalyticsEvent(Service::Events::kStatisticShare);
    _finishSharing = true;
    if (result != "shared") return;
    auto& store = PreferenceStore::Current();
    const int today = dayOfYear ? dayOfYear() : LocalDayOfYear();
    if (store.HasKey(kShareGiftDayKey) && store.GetInt(kShareGiftDayKey, 0) == today) return;
    store.SetInt(kShareGiftDayKey, today);
    store.Save();
    const int32_t cost = Service::RemoteConfigService::instance ? Service::RemoteConfigService::instance->shareCoinCost : 25;
    LevelEvents::Announce(&LevelEvents::shareRewarded, cost);
}

}  // namespace Scripts::Manager
