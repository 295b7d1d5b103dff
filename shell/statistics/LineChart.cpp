/*
 * Scales the win counts against the largest one, stores each share in its column, then starts the
 * columns together. Without a statistics manager, Show passes an empty distribution and the
 * columns get zeros.
 */
#include "shell/statistics/LineChart.h"

#include <algorithm>
#include <cmath>

#include "core/StatisticManager.h"
#include "shell/statistics/LineChartOption.h"

namespace Scripts::Statistic {

void LineChart::ResetChart() {
    for (auto* option : options)
        if (option) option->Reset();
}

void LineChart::Show() {
    auto* stats = Manager::StatisticManager::instance;
    Show(stats ? stats->guessDistributions : std::vector<int32_t>{});
}

void LineChart::Show(const std::vector<int32_t>& distribution) {
    optionsValue = distribution;
    const int32_t m = distribution.empty() ? 0 : *std::max_element(distribution.begin(), distribution.end());
    for (size_t i = 0; i < options.size(); ++i) {
        if (!options[i]) continue;
        const int32_t entry = i < distribution.size() ? distribution[i] : 0;
        // Counts 2, 4 and 1 give 0.5, 1 and 0.25. With no wins this is 0 / 0, a NaN, which the
        // next line turns into 0.
        const float ratio = static_cast<float>(entry) / static_cast<float>(m);
        options[i]->Set(std::isfinite(ratio) ? ratio : 0.0f, entry);
    }
    for (auto* option : options)
        if (option) option->Animate();
}

}  // namespace Scripts::Statistic
