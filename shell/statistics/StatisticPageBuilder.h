#pragma once

namespace platform {
class Element;
}

namespace Scripts::Manager {
class StatisticManager;
}

namespace Scripts::Builder {

// The statistics page "Statistic": six result cards, the chart panel with
// the column and ring charts and the chart switch, and the reset and share
// buttons. The StatisticManager goes on `host` (an element that stays shown,
// so its timers survive the page closing).
class StatisticPageBuilder {
public:
    struct Page {
        platform::Element* root = nullptr;
        Manager::StatisticManager* manager = nullptr;
        platform::Element* resetButton = nullptr;
    };
    static Page Build(platform::Element& pages, platform::Element& host);
};

}  // namespace Scripts::Builder
