#pragma once

namespace platform {
class Element;
}

namespace Scripts::Controller {
class LeaderboardPanel;
class LeaderboardRankUserPanel;
}  // namespace Scripts::Controller

namespace Scripts::Builder {

// The page "LeaderBoard": header with the way back, the all-time /
// this-week switch (`ViewSwitch/AllTime`, `ViewSwitch/Periodic`), the week's
// end, the rows in a scrolling list (`List/Content/Row_N`) and the player's
// own row (`MyRow`) at the bottom.
class LeaderboardPageBuilder {
public:
    static constexpr float kRowHeight = 112;
    static constexpr float kRowGap = 12;

    struct Page {
        platform::Element* root = nullptr;
        Controller::LeaderboardPanel* panel = nullptr;
    };
    static Page Build(platform::Element& pages);
    // One row (rank or medal, name, score) as the list and the own row use it.
    static Controller::LeaderboardRankUserPanel& BuildRow(platform::Element& parent, const char* name, bool withMedal);
};

}  // namespace Scripts::Builder
