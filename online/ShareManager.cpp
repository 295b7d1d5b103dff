#include "online/ShareManager.h"

#include <cmath>
#include <ctime>

#include "core/Languages.h"
#include "economy/ShopManager.h"
#include "services/RemoteConfigService.h"
#include "online/ResultText.h"
#include "platform/Device.h"
#include "platform/Element.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "ui/PlayerOptions.h"

namespace Scripts::Manager {

namespace {
// Round to nearest, halves to even.
int32_t RoundEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

std::string ResultName(platform::ShareResult result) {
    switch (result) {
        case platform::ShareResult::Shared: return "shared";
        case platform::ShareResult::Cancelled: return "cancelled";
        case platform::ShareResult::Failed: return "failed";
    }
    return "failed";
}

platform::ShareResult ResultOf(const std::string& name) {
    if (name == "shared") return platform::ShareResult::Shared;
    if (name == "cancelled") return platform::ShareResult::Cancelled;
    return platform::ShareResult::Failed;
}
}  // namespace

int32_t ShareManager::LocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

void ShareManager::OnAwake() { cs = canvasScale ? canvasScale() : 0.5f; }

bool ShareManager::CaptureRegion(const std::string& path, const platform::Rect& canvasRect) {
    if (!captureRegion) {
        platform::Log::Warning("Share picture not taken: no screen capture available");
        return false;
    }
    return captureRegion(path, canvasRect);
}

void ShareManager::NativeShare(const Request& request, Answer answer) {
    if (sheet) {
        sheet(request, std::move(answer));
        return;
    }
    platform::ShareContent content;
    content.text = request.text;
    content.url = request.url;
    content.filePath = request.imagePath;
    platform::ShareSheet::Current().Share(content, [answer](platform::ShareResult result, const std::string& target) {
        if (answer) answer(ResultName(result), target);
    });
}

void ShareManager::TakeShare(platform::Element& panel, const std::string& packagename) {
    if (sharing_) return;
    routine_ = StartRoutine(TakeScreenshotAndShare(&panel, packagename));
}

platform::Routine ShareManager::TakeScreenshotAndShare(platform::Element* panel, std::string packagename) {
    sharing_ = true;
    co_await platform::EndOfFrame();
    if (canvasScale) cs = canvasScale();
    const platform::Rect rect = panel->rect();
    const platform::Vector3 p = panel->position();
    width = RoundEven(rect.width * cs);
    height = RoundEven(rect.height * cs);
    // The capture is made in layout units: the same area, centred on the panel.
    const platform::Rect area{p.x - rect.width / 2, p.y - rect.height / 2, rect.width, rect.height};
    const std::string path = (platform::Device::Current().TemporaryCachePath() / kFileName).string();
    const bool captured = CaptureRegion(path, area);
    sharedApp = packagename;

    const auto& settings = platform::Settings::Current();
    const std::string playLink = PlayLink();
    const std::string hashtags = settings.String("share.hashtags", "#Wordveil");
    platform::ShareContent content;
    content.text = Util::Languages::Text("screenshot_share_text") + "\n " + playLink + "\n" + hashtags;
    content.url = playLink;
    content.filePath = captured ? path : "";
    if (packagename == "Others") content.subject = "Subject";
    else content.targetApp = packagename;
    auto finish = [this](platform::ShareResult result, const std::string& target) {
        sharing_ = false;
        SendAnalyticsData(result, target);
    };
    if (sheet) {
        sheet({content.filePath, content.text, content.url},
              [finish](const std::string& result, const std::string& target) { finish(ResultOf(result), target); });
    } else {
        platform::ShareSheet::Current().Share(content, finish);
    }
}

std::string ShareManager::PlayLink() { return platform::Settings::Current().String("deepLink.domain") + "/play"; }

bool ShareManager::ShareResultText() {
    const auto result = LevelResult::Stored(platform::PreferenceStore::Current());
    if (!result) return false;
    platform::ShareContent content;
    content.subject = "Subject";
    content.text = ResultText::Build(*result, PlayerOptions::HighContrast(), PlayLink());
    platform::ShareSheet::Current().Share(content, [](platform::ShareResult, const std::string&) {});
    return true;
}

void ShareManager::SendAnalyticsData(platform::ShareResult result, const std::string&) {
    if (result != platform::ShareResult::Shared) return;
    auto& store = platform::PreferenceStore::Current();
    const int32_t date = today ? today() : LocalDate();
    if (store.GetInt(kGiftDayKey, 0) == date) return;
    const int32_t coins = Service::RemoteConfigService::instance ? Service::RemoteConfigService::instance->shareCoinCost : 25;
    if (auto* shop = ShopManager::instance) shop->UpdateAndAnimateCredit(coins);
    store.SetInt(kGiftDayKey, date);
    store.Save();
}

}  // namespace Scripts::Manager
