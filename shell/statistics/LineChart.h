#pragma once
#include <cstdint>
#include <vector>

#include "core/StatisticChart.h"

namespace Scripts::Statistic {

class LineChartOption;

// The column chart of winning guess counts: six columns, the tallest full.
class LineChart : public StatisticChart {
public:
    std::vector<int32_t> optionsValue;
    std::vector<LineChartOption*> options;  // guess counts 1 to 6

    void ResetChart() override;
    // Reads the distribution from the statistics and grows the columns to it.
    void Show() override;
    void Show(const std::vector<int32_t>& distribution);
};

}  // namespace Scripts::Statistic
