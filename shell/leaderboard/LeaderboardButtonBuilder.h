#pragma once

namespace platform {
class Button;
class Element;
}  // namespace platform

namespace Scripts::Builder {

// Makes the main page's leaderboard button a locked one until the start
// level: a lock on the button (`LeaderboardButton/Lock`) and the bubble that
// says why (`LevelBubble`), driven by the leaderboard controller on the page.
class LeaderboardButtonBuilder {
public:
    static void Attach(platform::Element& mainPage, platform::Button& button);
};

}  // namespace Scripts::Builder
