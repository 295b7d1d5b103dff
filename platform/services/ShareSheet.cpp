#include "platform/services/ShareSheet.h"

#include "platform/services/DesktopShareSheet.h"

namespace platform {

namespace {
std::shared_ptr<ShareSheet>& Installed() {
    static std::shared_ptr<ShareSheet> sheet;
    return sheet;
}
}  // namespace

std::string ToString(ShareResult result) {
    switch (result) {
        case ShareResult::Shared: return "Shared";
        case ShareResult::Cancelled: return "Cancelled";
        case ShareResult::Failed: return "Failed";
    }
    return "Failed";
}

void ShareSheet::Share(const ShareContent& content, ShareCallback done) {
    // An older share still open ends as cancelled before the new one shows.
    if (open_) {
        auto older = std::move(pending_);
        pending_ = nullptr;
        open_ = false;
        if (last_) last_->result = ShareResult::Cancelled;
        ++*generation_;
        if (older) older(ShareResult::Cancelled, "");
    }
    last_ = Record{content, std::nullopt, ""};
    pending_ = std::move(done);
    open_ = true;
    const int generation = ++*generation_;
    std::weak_ptr<int> alive = generation_;
    Show(content, [this, alive, generation](ShareResult result, const std::string& target) {
        auto current = alive.lock();
        if (!current || *current != generation || !open_) return;  // answered already, or superseded
        auto callback = std::move(pending_);
        pending_ = nullptr;
        open_ = false;
        last_->result = result;
        last_->target = target;
        if (callback) callback(result, target);
    });
}

bool ShareSheet::IsAppInstalled(const std::string&) const { return false; }

ShareSheet& ShareSheet::Current() {
    if (!Installed()) Installed() = std::make_shared<DesktopShareSheet>();
    return *Installed();
}

void ShareSheet::SetCurrent(std::shared_ptr<ShareSheet> sheet) { Installed() = std::move(sheet); }

}  // namespace platform
