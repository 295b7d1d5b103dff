#pragma once
#include "online/LeaderboardData.h"
#include "platform/Behaviour.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Scripts::Controller {

// One row of a leaderboard: rank, name and score; the first three rows of
// the list wear a medal in place of the rank number. Names are shown as
// plain text, never read as rich-text tags.
class LeaderboardRankUserPanel : public platform::Behaviour {
public:
    Service::LeaderboardData data;
    platform::Text* score = nullptr;
    platform::Text* rank = nullptr;
    platform::Text* displayName = nullptr;
    platform::Image* rankImage = nullptr;

    void SetPanel(const Service::LeaderboardData& row, bool isUserPanel);
    // Whether the row shows a medal.
    bool showsMedal() const;
};

}  // namespace Scripts::Controller
