#pragma once
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"
#include "platform/services/ShareSheet.h"

namespace platform {
class Element;
}

namespace Scripts::Manager {

// Shares a picture of part of the screen with a text and the game's play
// link through the share sheet. A completed level-end share pays a coin
// reward once a day.
class ShareManager : public platform::SingletonBehaviour<ShareManager> {
public:
    static constexpr const char* kGiftDayKey = "Player_PrefKey_Last_LevelEnd_Share_Gift";
    static constexpr const char* kFileName = "word_challenge.png";

    struct Request {
        std::string imagePath;
        std::string text;
        std::string url;
    };
    // result ("shared", "cancelled", "failed") and the target the player picked.
    using Answer = std::function<void(const std::string& result, const std::string& shareTarget)>;

    // Saves the canvas rectangle of the frame as PNG (set by the app, which
    // owns the renderer); false when there is nothing to read.
    std::function<bool(const std::string& path, const platform::Rect& canvasRect)> captureRegion;
    // Pixels per layout unit of the screen (set by the app); half of the
    // reference canvas when unset.
    std::function<float()> canvasScale;
    // Opens a share sheet instead of the platform's (tests).
    std::function<void(const Request&, Answer)> sheet;
    // Today as a date number; the reward compares whole dates (tests set it).
    std::function<int32_t()> today;

    std::string sharedApp;
    int32_t width = 0;
    int32_t height = 0;
    float cs = 0;

    bool CaptureRegion(const std::string& path, const platform::Rect& canvasRect);
    void NativeShare(const Request& request, Answer answer);

    // Captures the screen area of `panel` and shares it ("Others": the
    // player picks the target; else only that target app).
    void TakeShare(platform::Element& panel, const std::string& packagename);
    void SendAnalyticsData(platform::ShareResult result, const std::string& shareTarget);
    // Shares the last finished level as text (squares, no letters) through
    // the share sheet; false when no level has ended yet.
    static bool ShareResultText();
    // The game's play link (the deep-link domain and "/play").
    static std::string PlayLink();
    bool isSharing() const { return sharing_; }

    // Local date as yyyymmdd.
    static int32_t LocalDate();

protected:
    void OnAwake() override;

private:
    platform::Routine TakeScreenshotAndShare(platform::Element* panel, std::string packagename);

    bool sharing_ = false;
    platform::RoutineHandle routine_;
};

}  // namespace Scripts::Manager
