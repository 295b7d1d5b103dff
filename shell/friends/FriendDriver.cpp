#include "shell/friends/FriendDriver.h"

#include "online/ChallengeFriendInputFieldController.h"
#include "online/ShareFriendPanelController.h"
#include "online/ShareManager.h"
#include "platform/Utf.h"
#include "platform/render/Renderer.h"
#include "platform/services/LinkInbox.h"
#include "platform/services/ShareSheet.h"
#include "shell/HeadlessDriver.h"
#include "shell/friends/ShareCapture.h"
#include "platform/Element.h"
#include "ui/pelmoui/PelmoPopupChild.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Shell {

using nlohmann::json;

namespace {
constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;
}  // namespace

void FriendDriver::Add(HeadlessDriver& driver) {
    driver.AddCommand("link", [&driver](const std::vector<std::string>&) {
        const std::string& line = driver.line();
        const auto start = line.find_first_not_of(' ', line.find("link") + 4);
        std::string url = start == std::string::npos ? "" : line.substr(start);
        if (url.empty()) return driver.Error("usage: link URL");
        if (!platform::LinkInbox::Push(url)) driver.Error("link refused");
    });
    // Share pictures come from the driver's offscreen frame at its shot size.
    ShareCapture::Attach(driver.renderer(), kShotWidth, kShotHeight);
}

void FriendDriver::AddState(json& state) {
    json friendState = {{"open", false}, {"mode", ""}, {"typed", ""}, {"warning", ""}, {"validatedWord", ""}};
    if (auto* panel = Controller::ShareFriendPanelController::instance) {
        auto* popup = PelmoUI::PelmoUIManager::GetPopup(Controller::ShareFriendPanelController::kPopupId);
        friendState["open"] = popup && popup->element().activeSelf();
        friendState["mode"] = panel->puzzleType == PuzzleType::ChallengeAFriend ? "challenge"
                              : panel->puzzleType == PuzzleType::PassToAFriend  ? "pass"
                                                                                : "";
        if (auto* input = panel->inputField) {
            friendState["typed"] = platform::Utf::ToUtf8(input->typed());
            friendState["warning"] = input->warningKey();
            friendState["validatedWord"] = platform::Utf::ToUtf8(input->validatedWord);
        }
    }
    state["friend"] = friendState;
    json share = nullptr;
    if (const auto& last = platform::ShareSheet::Current().last()) {
        share = {{"text", last->content.text},
                 {"url", last->content.url},
                 {"file", last->content.filePath},
                 {"target", last->target},
                 {"result", last->result ? platform::ToString(*last->result) : "open"}};
    }
    state["share"] = share;
}

}  // namespace Scripts::Shell
