/*
 * Drives the statistics page with stored win counts and checks what its two charts draw: bars in
 * the column chart, slices in the ring. PageWith writes the counts and the chart choice to a
 * store, builds a game on it and opens the page; the tests then move time on and copy the drawn
 * values out of the chart. Both charts rest, wait 0.35 s and then animate, so the Advance calls
 * below are sums of these phases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestGame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "core/StatisticManager.h"
#include "shell/statistics/ChartBar.h"
#include "shell/statistics/DonutChart.h"
#include "shell/statistics/DonutChartOption.h"
#include "shell/statistics/LineChart.h"
#include "shell/statistics/LineChartOption.h"

namespace {

using Scripts::Manager::StatisticManager;
using Scripts::Statistic::DonutChart;
using Scripts::Statistic::LineChart;
using testing_support::TestGame;

TestGame::Options WithStore(std::shared_ptr<platform::PreferenceStore> store) {
    TestGame::Options options;
    options.store = std::move(store);
    return options;
}


// Needs a living TestGame: the instance is dereferenced without a check, and so are the charts it
// holds.
StatisticManager& M() { return *StatisticManager::instance; }
// The cast is unchecked and holds as long as the manager's charts really are of these two classes.
// The overload further down takes a chart and returns its values.
LineChart& Columns() { return static_cast<LineChart&>(*M().lineChart); }
DonutChart& Ring() { return static_cast<DonutChart&>(*M().donutChart); }

// The statistics page open, with the given distribution and chart.
std::unique_ptr<TestGame> PageWith(const std::string& distribution, bool lineChart) {
    // The store is filled before the game exists, because the manager has its counts as soon as
    // the game is built.
    auto store = std::make_shared<platform::MemoryPreferenceStore>();
    store->SetString(StatisticManager::kDistributionKey, distribution);
    store->SetInt(StatisticManager::kUseLineChartKey, lineChart ? 1 : 0);
    auto game = std::make_unique<TestGame>(WithStore(store));
    M().OpenStatisticPage("GamePlay");
    return game;
}

struct Column {
    float bar;
    std::string label;
};
// Copies the values, so a snapshot does not follow later Advance calls and has to be taken after
// them.
std::vector<Column> Columns(LineChart& chart) {
    std::vector<Column> out;
    for (auto* o : chart.options) out.push_back({o->scrollbarLine->size(), o->numberText->text});
    return out;
}

TEST(StatisticChartTest, ColumnsGrowToTheirShareOfTheTallestAfterTheirWait) {
    // A bar is count / tallest + 0.05, capped at 1. With 1,2,4 that gives 0.25 + 0.05 = 0.3, 0.5 +
    // 0.05 = 0.55 and 1.05 cut to 1. With no wins at all, each bar keeps the 0.05 base.
    struct Case {
        const char* distribution;
        std::vector<float> bars;
        std::vector<std::string> labels;
    } cases[] = {
        {"0,0,0,0,0,0", {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, {"0", "0", "0", "0", "0", "0"}},
        {"0,0,4,0,0,0", {0.05f, 0.05f, 1, 0.05f, 0.05f, 0.05f}, {"0", "0", "4", "0", "0", "0"}},
        {"1,2,4,0,0,1", {0.3f, 0.55f, 1, 0.05f, 0.05f, 0.3f}, {"1", "2", "4", "0", "0", "1"}},
        {"0,1500,3000,0,0,0", {0.05f, 0.55f, 1, 0.05f, 0.05f, 0.05f}, {"0", "1,500", "3,000", "0", "0", "0"}},
    };
    for (const auto& c : cases) {
        auto game = PageWith(c.distribution, true);
        auto& chart = Columns();
        game->Advance(1.0f);  // the page has opened and the chart was reset and shown
        game->Advance(0.75f);  // 0.35 s wait + 0.35 s growth
        auto columns = Columns(chart);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(columns[i].bar, c.bars[i], 1e-4f) << c.distribution << " column " << i;
            EXPECT_EQ(columns[i].label, c.labels[i]) << c.distribution << " column " << i;
            auto* o = chart.options[i];
            // The label rides on the uncapped bar (just above a full column).
            EXPECT_NEAR(o->numberTextRectTransform->anchoredPosition.y, o->LabelY(o->guessedRatio + 0.05f), 0.5f);
        }
    }
}

TEST(StatisticChartTest, ColumnLabelsCountUpAndReachTheirCountAtTheEnd) {
    auto game = PageWith("0,0,40,0,0,0", true);
    auto& column = *Columns().options[2];
    game->Advance(1.0f);
    // Reset shows the resting state until the wait is over.
    M().lineChart->ResetChart();
    // Show starts the wait again, so the times below count from here and not from the opening of
    // the page.
    M().lineChart->Show();
    EXPECT_EQ(column.numberText->text, "0");
    EXPECT_NEAR(column.scrollbarLine->size(), 0.05f, 1e-6f);
    // 0.17 s into 0.35 s of growth is about half way. The checks set bounds and leave the curve of
    // the growth open.
    game->Advance(0.35f + 0.17f);
    const int midway = std::stoi(column.numberText->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 40);
    EXPECT_GT(column.scrollbarLine->size(), 0.05f);
    EXPECT_LT(column.scrollbarLine->size(), 1.0f);
    // Brings the sum to 0.72 s, just past the end at 0.7 s.
    game->Advance(0.2f);
    EXPECT_EQ(column.numberText->text, "40");
    EXPECT_FLOAT_EQ(column.scrollbarLine->size(), 1.0f);  // 1 + 0.05 is capped by the bar
}

// The fill is a fraction of the whole circle, the start an angle in degrees.
struct Slice {
    float fill, start;
    std::string label;
};
std::vector<Slice> Slices(DonutChart& chart) {
    std::vector<Slice> out;
    for (auto* o : chart.options) out.push_back({o->_optionImage->fillAmount, o->startAngle, o->numberText->text});
    return out;
}

TEST(StatisticChartTest, RingSlicesFollowEachOtherWithGapsAndASingleSliceIsAFullRing) {
    // With k > 1 winning counts the slices share 1 - 0.005 * k of the ring, and a gap of 0.005
    // follows each. For 1,0,2,0,0,1 the first slice fills 0.985 / 4 = 0.24625, so the next starts
    // at 0.25125 * 360 = 90.45 degrees and the last at 0.74875 * 360 = 269.55.
    struct Case {
        const char* distribution;
        std::vector<float> fills;
        std::vector<float> starts;  // only checked for slices with wins
        std::vector<std::string> labels;
    } cases[] = {
        {"0,0,0,0,0,0", {0, 0, 0, 0, 0, 0}, {}, {"", "", "", "", "", ""}},
        {"0,0,4,0,0,0", {0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {"", "", "4", "", "", ""}},
        {"1,1,0,0,0,0", {0.495f, 0.495f, 0, 0, 0, 0}, {0, 180, 0, 0, 0, 0}, {"1", "1", "", "", "", ""}},
        {"1,0,2,0,0,1", {0.985f / 4, 0, 0.985f / 2, 0, 0, 0.985f / 4},
         {0, 0, (0.985f / 4 + 0.005f) * 360, 0, 0, (0.985f * 0.75f + 0.01f) * 360}, {"1", "", "2", "", "", "1"}},
    };
    for (const auto& c : cases) {
        auto game = PageWith(c.distribution, false);
        // Page opening, wait, fill and label growth, one after the other.
        game->Advance(1.0f + 0.35f + 0.5f + 0.5f);
        auto slices = Slices(Ring());
        float total = 0;
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(slices[i].fill, c.fills[i], 1e-4f) << c.distribution << " slice " << i;
            if (!c.starts.empty() && c.fills[i] > 0) {
                EXPECT_NEAR(slices[i].start, c.starts[i], 0.01f) << c.distribution << " slice " << i;
            }
            EXPECT_EQ(slices[i].label, c.labels[i]) << c.distribution << " slice " << i;
            total += slices[i].fill;
        }
        // Slices and gaps close the ring.
        int k = 0;
        for (float f : c.fills) k += f > 0;
        // A lone slice fills 1 without a gap, so adding 0.005 would miss the sum.
        if (k > 1) {
            EXPECT_NEAR(total + 0.005f * k, 1.0f, 1e-4f) << c.distribution;
        }
    }
}

TEST(StatisticChartTest, RingSlicesFillAfterTheWaitThenTheirLabelsGrow) {
    auto game = PageWith("1,1,0,0,0,0", false);
    game->Advance(1.0f);
    // The second of two equal slices starts at 180 degrees, which gives the upright check at the
    // end a turn to undo.
    auto& slice = *Ring().options[1];
    M().donutChart->ResetChart();
    M().donutChart->Show();
    EXPECT_EQ(slice._optionImage->fillAmount, 0);
    EXPECT_FLOAT_EQ(slice.numberText->element().localScale.x, 0);
    game->Advance(0.35f + 0.25f);
    EXPECT_GT(slice._optionImage->fillAmount, 0);
    EXPECT_LT(slice._optionImage->fillAmount, 0.495f);
    EXPECT_FLOAT_EQ(slice.numberText->element().localScale.x, 0);  // the label waits for the fill
    // Now 1.1 s after Show: the fill ended at 0.85 s and the label is 0.25 s into its growth.
    game->Advance(0.5f);
    EXPECT_NEAR(slice._optionImage->fillAmount, 0.495f, 1e-4f);
    EXPECT_GT(slice.numberText->element().localScale.x, 0);
    game->Advance(0.3f);
    EXPECT_FLOAT_EQ(slice.numberText->element().localScale.x, 1);
    // The label stands upright although the slice is turned by 180 degrees.
    EXPECT_NEAR(slice._optionImage->element().localEulerAngles.z + slice.numberText->element().localEulerAngles.z, 0,
                1e-4f);
}

}  // namespace
