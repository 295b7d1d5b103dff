#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/services/ShareSheet.h"

namespace platform {

// A share sheet that shows nothing. It records every share; a test answers
// the open one with Answer(), or sets `autoAnswer` so every share ends at once.
class FakeShareSheet : public ShareSheet {
public:
    std::vector<ShareContent> shown;
    std::set<std::string> installedApps;
    // When set, each share ends at once with this result and target.
    std::optional<ShareResult> autoAnswer;
    std::string autoTarget = "Clipboard";

    bool IsAppInstalled(const std::string& package) const override { return installedApps.count(package) > 0; }

    bool HasOpenShare() const { return static_cast<bool>(open_); }
    // Ends the open share; false when none is open.
    bool Answer(ShareResult result, const std::string& target = "Clipboard") {
        if (!open_) return false;
        auto done = std::move(open_);
        open_ = nullptr;
        done(result, result == ShareResult::Cancelled ? "" : target);
        return true;
    }

protected:
    void Show(const ShareContent& content, ShareCallback done) override {
        shown.push_back(content);
        if (autoAnswer) {
            done(*autoAnswer, *autoAnswer == ShareResult::Cancelled ? "" : autoTarget);
            return;
        }
        open_ = std::move(done);
    }

private:
    ShareCallback open_;
};

}  // namespace platform
