#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "online/LeaderboardData.h"
#include "platform/Behaviour.h"

namespace platform {
class Button;
class Element;
class Text;
}  // namespace platform

namespace Scripts::Controller {

class LeaderboardRankUserPanel;

// The page "LeaderBoard": the all-time / this-week switch, the top rows of
// the shown board with medals for the first three, the player's own row and,
// for the weekly board, when its week ends.
class LeaderboardPanel : public platform::Behaviour {
public:
    enum class View { Lifetime, Periodic };
    static constexpr const char* kPageId = "LeaderBoard";

    platform::Element* content = nullptr;                // holds the rows
    LeaderboardRankUserPanel* rowTemplate = nullptr;    // hidden; the rows are made like it
    LeaderboardRankUserPanel* myLeaderboardPanel = nullptr;
    // The view switch: two buttons and the marker under the chosen one.
    platform::Button* allTimeToggle = nullptr;
    platform::Button* periodicToggle = nullptr;
    platform::Element* toggleMarker = nullptr;
    platform::Text* periodEndText = nullptr;             // "Ends in ..." under the switch
    platform::Element* emptyText = nullptr;              // shown when the board has no rows
    platform::Element* ownRowFrame = nullptr;            // what hides with the own row (the row itself when unset)
    std::vector<LeaderboardRankUserPanel*> rankUserPanels;

    // Makes one more row in `content` (set by the builder); rows are kept
    // and reused by later fillings.
    std::function<LeaderboardRankUserPanel&(platform::Element& content)> makeRow;
    // Told how many rows a filling shows (the list sizes and scrolls to the top).
    std::function<void(size_t count)> rowsShown;
    // Told which view is chosen (the switch marks it).
    std::function<void(View)> viewShown;
    // Unix seconds; the system clock when empty.
    std::function<int64_t()> clock;

    void SetDefaultLeaderBoardPanel(const std::vector<Service::LeaderboardData>& leaderboardDatas);
    void SetUserData(const std::optional<Service::LeaderboardData>& leaderboardData);
    // Marks the all-time view as chosen.
    void SetToggle();
    void SetView(View view);
    View view() const { return view_; }
    void CloseLeaderboard();

    void OnEnable() override;
    void Update() override;

private:
    void ShowPeriodEnd();
    std::vector<LeaderboardRankUserPanel*> pool_;
    View view_ = View::Lifetime;
};

}  // namespace Scripts::Controller
