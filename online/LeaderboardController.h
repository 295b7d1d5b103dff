#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "online/BackendLeaderboardData.h"
#include "online/LeaderboardPanel.h"
#include "platform/SingletonBehaviour.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Button;
class Element;
}  // namespace platform

namespace Scripts::Manager {
class LocalizedText;
}

namespace Scripts::Controller {

// The main page's leaderboard button: locked (with a lock, and a short
// bubble when pressed) until the player reaches the start level, then it
// asks for a display name once and opens the all-time board of the player's
// language. Submits the scores at every level end from the start level on,
// once a name exists, and reads the boards for the page.
class LeaderboardController : public platform::SingletonBehaviour<LeaderboardController> {
public:
    static constexpr const char* kDisplayNameKey = "SetDisplayName";
    static constexpr const char* kUserNamePopupId = "UserName";
    static constexpr const char* kNotReady = "not ready";
    static constexpr int32_t kDefaultStartLevel = 10;
    // The most weekly points the backend takes in one submission, and the
    // most submissions one level end makes to send the week's points.
    static constexpr int32_t kPeriodicStep = 2;
    static constexpr int32_t kMaxSubmissions = 10;

    platform::Element* LevelBubble = nullptr;
    float duration = 0.25f;
    float waitingDuration = 1.0f;
    platform::Button* leaderBoardButton = nullptr;
    std::vector<platform::Sprite> ranks;  // medals of ranks 1, 2 and 3
    platform::Element* lockedImage = nullptr;
    // The bubble's text: why the board does not open.
    Manager::LocalizedText* bubbleText = nullptr;
    // Unix seconds (the week of the weekly points); the system clock when empty.
    std::function<int64_t()> clock;

    bool locked() const { return locked_; }
    // The level from which the board opens (remote value).
    static int32_t StartLevel();

    void LeaderboardOpenCheck();
    void LeaderboardLockedButton();
    void OpenLeaderBoardPanel();
    // Adds `periodicScore` to this week's points and sends the scores with
    // every weekly point not yet counted. Answers the backend's (last) reply,
    // or kNotReady when nothing was sent.
    void SendLeaderBoardData(int32_t score, int32_t periodicScore, std::function<void(const std::string&)> done);
    void ReceiveTopLifeTimeLeaderBoard();
    void ReceiveTopPeriodicLeaderBoard();
    // Reads one board and shows it on the page; `done` hears whether it opened.
    void ReceiveData(const std::string& leaderboardName, LeaderboardPanel::View view,
                     std::function<void(bool)> done = {});
    void TestNamePanelOpen();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void ShowBubble(const char* key);
    static void SubmitWeek(Service::BackendLeaderboardData data, int32_t callsLeft, std::function<int64_t()> now,
                           std::function<void(const std::string&)> done);
    LeaderboardPanel* Panel() const;
    bool locked_ = true;
    bool checked_ = false;
    int32_t checkedLevel_ = -1;
    int32_t checkedStart_ = -1;
    uint64_t readSerial_ = 0;  // answers of older reads are dropped
};

}  // namespace Scripts::Controller
