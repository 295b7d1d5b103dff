#pragma once
#include <cstdint>
#include <vector>

#include "core/StatisticChart.h"

namespace platform {
class Element;
class Text;
}  // namespace platform

namespace Scripts::Statistic {

class DonutChartOption;

// The ring chart of winning guess counts: one slice per guess count with
// wins, in order around the ring, separated by small gaps.
class DonutChart : public StatisticChart {
public:
    static constexpr float kSliceSeconds = 0.5f;
    static constexpr float kLabelDistance = 0.55f;  // of the chart's height

    platform::Element* ChartRectTransform = nullptr;
    std::vector<int32_t> optionsValue;
    std::vector<DonutChartOption*> options;   // guess counts 1 to 6
    std::vector<platform::Text*> optionsValueText;
    float offset = 0.005f;  // gap between slices, fraction of the circle

    void ResetChart() override;
    // Reads the distribution from the statistics and fills the slices.
    void Show() override;
    void Show(const std::vector<int32_t>& distribution);
};

}  // namespace Scripts::Statistic
