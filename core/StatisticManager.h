#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pelmolibs/SafeInt.h"
#include "platform/SingletonBehaviour.h"

namespace platform {
class Button;
class Element;
class Text;
}  // namespace platform

namespace Scripts::Statistic {
class StatisticChart;
}  // namespace Scripts::Statistic

namespace Scripts::Manager {

// The player's results: levels won by guess count, levels lost or skipped,
// the current and best winning streak, and the score derived from them.
// Stores them, updates them at the end of a level and fills the statistics
// page "Statistic" (numbers, one of two charts, reset and share).
class StatisticManager : public platform::SingletonBehaviour<StatisticManager> {
public:
    static constexpr const char* kPageId = "Statistic";
    static constexpr const char* kResetPopupId = "ResetStatistic";
    // One key for the lost count, whatever the language (the streaks are
    // kept across languages too).
    static constexpr const char* kLostLevelKey = "Pref_Key_Lost_Level";
    static constexpr const char* kCurrentStreakKey = "Pref_Key_Current_Streak";
    static constexpr const char* kBestStreakKey = "Pref_Key_Best_Streak";
    static constexpr const char* kDistributionKey = "Pref_Key_Guess_Distribution";
    static constexpr const char* kUseLineChartKey = "Pref_Key_Use_LineChart";
    // Wins with hard mode on (also counted among all wins).
    static constexpr const char* kHardModeWinsKey = "Pref_Key_Hard_Mode_Wins";
    static constexpr const char* kShareGiftDayKey = "Player_PrefKey_Last_Statistic_Share_Gift";
    static constexpr const char* kShareFileName = "word_challenge.png";
    static constexpr int kGuessCounts = 6;
    // The highest count (of wins per guess count, losses, streaks) read from
    // the store: far past any real play, small enough that every sum and
    // score fits 32 bits.
    static constexpr int32_t kMaxCount = 100'000'000;
    static constexpr float kToggleLockSeconds = 1.7f;

    // Page elements (laid out by the page builder).
    platform::Button* chartToggleButton = nullptr;
    platform::Button* shareButton = nullptr;
    platform::Text* chartToggleButtonImage = nullptr;  // icon-font glyph naming the other chart
    platform::Element* topLeft = nullptr;
    platform::Element* bottomRight = nullptr;
    platform::Text* wordGuessedText = nullptr;
    platform::Text* winRateText = nullptr;
    platform::Text* winLevelCountText = nullptr;
    platform::Text* averageGuessText = nullptr;
    platform::Text* bestStreakText = nullptr;
    platform::Text* currentStreakText = nullptr;
    platform::Text* shareCostText = nullptr;
    platform::Text* noDataText = nullptr;
    platform::Text* hardModeWinsText = nullptr;
    platform::Element* shareTextButton = nullptr;  // shown once a level has ended
    Statistic::StatisticChart* donutChart = nullptr;
    Statistic::StatisticChart* lineChart = nullptr;
    std::string lineChartSprite;   // glyph of the column chart
    std::string donutChartSprite;  // glyph of the ring chart

    bool _finishSharing = true;
    Pelmo::PelmoLibs::SafeInt _safeWinLevel;
    int32_t lostLevel = 0;
    int32_t bestStreak = 0;
    int32_t currentStreak = 0;
    std::vector<int32_t> guessDistributions = std::vector<int32_t>(kGuessCounts, 0);
    bool _useLineChart = true;
    int32_t periodicScore = 0;
    int32_t hardModeWins = 0;

    // Today's day of the year, 1 to 366, local date (tests replace it).
    std::function<int()> dayOfYear;

    int32_t winLevel() const { return _safeWinLevel.Value(); }
    int32_t Score() const { return bestStreak + winLevel(); }

    // End of a level: a win with its guess count, a loss, or a skip.
    void SetStatistics(bool win, int32_t guessNumber, bool isSkipLevel);
    void SaveStatistics();
    // A win with hard mode on, after SetStatistics counted it as a win.
    void RecordHardModeWin();
    void DataInit();
    void Init();
    void HelperInit();
    void Animate();
    void OpenResetStatisticPopup();
    void ResetStatistics();
    void OnClickChartToggleButton();
    void ActivateChartToggleButton();
    void ToggleUseLineChart();
    void TakeScreenshotAndShare();
    void SendAnalyticsData(const std::string& result, const std::string& shareTarget);

    // Opens the page from "Main" or "GamePlay" (back returns there).
    void OpenStatisticPage(const std::string& fromPageId);

    // The page's texts for given values (the device's number format).
    static std::string WinRateText(int32_t wins, int32_t lost);
    static std::string AverageGuessText(const std::vector<int32_t>& distribution);
    // The stored distribution: decimal integers separated by ",", empty
    // pieces dropped. Throws std::invalid_argument on any other piece.
    static std::vector<int32_t> ParseDistribution(const std::string& text);

    void Start() override;

protected:
    void OnAwake() override;

private:
    void Load();
    void RecomputeWinLevel();
    int64_t DistributionSum() const;
    void ShowChosenChart();
    void ShowNoDataOnly();
    void UpdateToggleIcon();
    std::string DistributionText() const;
    platform::Routine ActivateToggleLater();
    platform::Routine ShareRoutine();
    bool loaded_ = false;
    platform::RoutineHandle toggleRoutine_;
    platform::RoutineHandle shareRoutine_;
};

}  // namespace Scripts::Manager
