#include "shell/statistics/DonutChart.h"

#include "platform/Element.h"
#include "platform/ui/Text.h"
#include "core/StatisticManager.h"
#include "shell/statistics/DonutChartOption.h"

namespace Scripts::Statistic {

void DonutChart::ResetChart() {
    for (auto* option : options)
        if (option) option->Reset();
    for (auto* text : optionsValueText)
        if (text) text->SetText("");
}

void DonutChart::Show() {
    auto* stats = Manager::StatisticManager::instance;
    Show(stats ? stats->guessDistributions : std::vector<int32_t>{});
}

void DonutChart::Show(const std::vector<int32_t>& distribution) {
    optionsValue = distribution;
    const float h = ChartRectTransform ? ChartRectTransform->size().y : element().size().y;
    int k = 0;
    int64_t n = 0;
    for (int32_t v : distribution) {
        if (v > 0) ++k;
        n += v;
    }
    float angle = 0;
    for (size_t i = 0; i < options.size(); ++i) {
        if (i < optionsValueText.size() && optionsValueText[i]) optionsValueText[i]->SetText("");
        DonutChartOption* option = options[i];
        if (!option) continue;
        option->Reset();
        const int32_t entry = i < distribution.size() ? distribution[i] : 0;
        const float share = n > 0 ? static_cast<float>(entry) / static_cast<float>(n) : 0.0f;
        const float ratio = k == 1 ? share : (1 - offset * static_cast<float>(k)) * share;
        option->Set(angle, ratio, kLabelDistance * h, entry);
        if (share > 0) angle += (ratio + offset) * 360;
    }
    for (auto* option : options)
        if (option) option->Animate(kSliceSeconds, 0);
}

}  // namespace Scripts::Statistic
