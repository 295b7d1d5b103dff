#pragma once
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Manager {

// The game's door to the share sheet. For now it offers what the statistics
// page needs: a picture of part of the screen and one share with a picture,
// a text and an address. Until the platform share layer is connected the
// answer is "shared" with the target "Desktop".
class ShareManager : public platform::SingletonBehaviour<ShareManager> {
public:
    struct Request {
        std::string imagePath;
        std::string text;
        std::string url;
    };
    // result ("shared", "cancelled", ...) and the app the player picked.
    using Answer = std::function<void(const std::string& result, const std::string& shareTarget)>;

    // Saves the canvas rectangle of the last drawn frame as PNG (set by the
    // app, which owns the renderer); false when there is nothing to read.
    std::function<bool(const std::string& path, const platform::Rect& canvasRect)> captureRegion;
    // Opens the share sheet (set by the platform layer or a test).
    std::function<void(const Request&, Answer)> sheet;

    bool CaptureRegion(const std::string& path, const platform::Rect& canvasRect);
    void NativeShare(const Request& request, Answer answer);
};

}  // namespace Scripts::Manager
