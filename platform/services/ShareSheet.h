#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// What one share hands to the share sheet. Empty fields are left out.
struct ShareContent {
    std::string subject;
    std::string text;
    std::string url;
    std::string filePath;   // a picture to attach
    std::string targetApp;  // restrict the share to one target; empty: the player picks
};

// How a share ended. The numbers are the ones platforms report.
enum class ShareResult {
    Cancelled = 0,
    Shared = 1,
    Failed = 2,  // the chosen target could not take the share
};

std::string ToString(ShareResult result);

// The answer of one share: how it ended and the target the player chose
// (empty when cancelled). Delivered once, on the main loop.
using ShareCallback = std::function<void(ShareResult result, const std::string& target)>;

// The system's share sheet: the player picks where the text, link and
// picture go.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // Shows the sheet for `content`; `done` runs once when the share ends.
    // A share started while another is still open cancels the older one.
    void Share(const ShareContent& content, ShareCallback done);

    // Whether a target app (by its package identifier) is on this device.
    virtual bool IsAppInstalled(const std::string& package) const;

    // The last share started, and how it ended once it has.
    struct Record {
        ShareContent content;
        std::optional<ShareResult> result;
        std::string target;
    };
    const std::optional<Record>& last() const { return last_; }

    // The sheet the game uses; a DesktopShareSheet until one is installed.
    static ShareSheet& Current();
    static void SetCurrent(std::shared_ptr<ShareSheet> sheet);
    // The platform's own sheet for a window (the desktop's; in a browser,
    // the browser's share, else its clipboard).
    static std::shared_ptr<ShareSheet> MakeSystemSheet();

protected:
    // Shows the sheet; the implementation calls `done` once.
    virtual void Show(const ShareContent& content, ShareCallback done) = 0;

private:
    std::optional<Record> last_;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
    ShareCallback pending_;
    bool open_ = false;
};

}  // namespace platform
