#include "online/RateManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/DictionaryManager.h"
#include "services/AnalyticsService.h"
#include "services/Events.h"
#include "services/RemoteConfigService.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/services/StoreReview.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/ThemeManager.h"
#include "ui/pelmoui/PelmoUIManager.h"

namespace Scripts::Manager {

namespace {
void Send(const std::string& name) {
    if (auto* analytics = Service::AnalyticsService::instance) analytics->SendAnalyticsEvent(name);
}

std::vector<int32_t> RateLevels() {
    if (auto* config = Service::RemoteConfigService::instance) return config->rateLevels();
    return {5, 10, 20};
}

platform::Color ForTheme(const std::vector<platform::Color>& colors, platform::Color fallback) {
    const int index = Theme::ActiveThemeIndexOrDefault();
    return index >= 0 && index < static_cast<int>(colors.size()) ? colors[index] : fallback;
}
}  // namespace

std::vector<int32_t> RateManager::GivenStars() const {
    auto& prefs = platform::PreferenceStore::Current();
    std::vector<int32_t> out;
    for (const char* key : kGaveStarKeys) out.push_back(prefs.HasKey(key) ? prefs.GetInt(key, 0) : 0);
    return out;
}

bool RateManager::Finished() const {
    auto& prefs = platform::PreferenceStore::Current();
    if (prefs.GetInt(kShownKey, 0) == 1) return true;
    return std::all_of(std::begin(kGaveStarKeys), std::end(kGaveStarKeys), [&](const char* k) { return prefs.HasKey(k); });
}

void RateManager::DecideAndShowRatePanel() {
    const int32_t level = DictionaryManager::CurrentLevelCounter();
    const auto levels = RateLevels();
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) return;
    auto& prefs = platform::PreferenceStore::Current();
    if (prefs.GetInt(kShowCountKey, 0) == level || Finished()) return;
    RateUsShowCount();
    Open();
}

void RateManager::RateUsShowCount() {
    auto& prefs = platform::PreferenceStore::Current();
    prefs.SetInt(kShowCountKey, DictionaryManager::CurrentLevelCounter());
    prefs.Save();
}

void RateManager::Open() {
    Init();
    PelmoUI::PelmoUIManager::Open(kPopupId, PelmoUI::UIType::Popup);
}

void RateManager::Init() {
    _isReviewReadyToLunch = false;
    StopRoutine(prepare_);
    prepare_ = StartRoutine(PrepareReviewObject());
    curStar = 0;
    submitted_ = false;
    if (submitButton) {
        submitButton->interactable = false;
        submitButton->RemoveAllListeners();
        submitButton->AddListener([this] { SubmitStar(); });
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        stars[i]->RemoveAllListeners();
        const int32_t star = static_cast<int32_t>(i) + 1;
        stars[i]->AddListener([this, star] { SelectStar(star); });
    }
    ShowStars(0);
}

void RateManager::ShowStars(int32_t filled) {
    const platform::Color full = ForTheme(FullStarColors, platform::Color::White());
    const platform::Color empty = ForTheme(EmptyStarColors, platform::Color::White());
    for (size_t i = 0; i < starImages.size(); ++i) {
        const bool on = static_cast<int32_t>(i) < filled;
        starImages[i]->sprite = on ? starFull : starEmpty;
        starImages[i]->color = on ? full : empty;
    }
}

void RateManager::SelectStar(int32_t star) {
    if (submitButton) submitButton->interactable = true;
    curStar = star;
    ShowStars(star);
}

void RateManager::SubmitStar() {
    if (submitted_ || curStar < 1) return;
    submitted_ = true;
    if (submitButton) submitButton->interactable = false;
    auto& prefs = platform::PreferenceStore::Current();
    if (curStar >= 4) {
        if (_isReviewReadyToLunch) launch_ = StartRoutine(LaunchReview());
        else OpenStorePage();
        if (curStar == 5) prefs.SetInt(kShownKey, 1);
        if (auto name = Service::Events::RatingStars(curStar)) Send(*name);
    }
    bool counted = false;
    for (int i = 0; i < 3 && !counted; ++i) {
        if (prefs.HasKey(kGaveStarKeys[i])) continue;
        prefs.SetInt(kGaveStarKeys[i], curStar);
        Send(Service::Events::RatingSubmission(i + 1));
        counted = true;
    }
    if (!counted) {
        prefs.SetInt(kShownKey, 1);
        Send(Service::Events::RatingSubmission(4));
    }
    prefs.Save();
    if (onSubmitted) onSubmitted();
}

void RateManager::Close() {
    if (!submitted_) Send(Service::Events::kCloseRateWithoutRate);
}

void RateManager::OpenStorePage() { platform::StoreReview::Current().OpenStorePage(); }

namespace {
// An answer of the review layer, kept outside the routine's frame so a late
// answer after the routine stopped writes nowhere it should not.
struct ReviewAnswer {
    bool answered = false;
    int error = 0;
};

platform::StoreReview::Done Into(const std::shared_ptr<ReviewAnswer>& answer) {
    return [answer](int code) {
        answer->error = code;
        answer->answered = true;
    };
}
}  // namespace

platform::Routine RateManager::PrepareReviewObject() {
    co_await platform::NextFrame();
    auto answer = std::make_shared<ReviewAnswer>();
    platform::StoreReview::Current().RequestReviewFlow(Into(answer));
    auto answered = [answer] {
        platform::StoreReview::Current().Poll();
        return answer->answered;
    };
    co_await platform::WaitUntil(answered);
    if (answer->error != 0) {
        platform::Log::Info("PrepareReviewObject has error " + std::to_string(answer->error));
        co_return;
    }
    _isReviewReadyToLunch = true;
}

platform::Routine RateManager::LaunchReview() {
    platform::Log::Info("launchFlowOperationRoutine");
    auto answer = std::make_shared<ReviewAnswer>();
    platform::StoreReview::Current().LaunchReviewFlow(Into(answer));
    _isReviewReadyToLunch = false;
    auto answered = [answer] {
        platform::StoreReview::Current().Poll();
        return answer->answered;
    };
    co_await platform::WaitUntil(answered);
    if (answer->error != 0) {
        platform::Log::Info("review launch error: " + std::to_string(answer->error));
        OpenStorePage();
        co_return;
    }
    platform::Log::Info("finished");
    co_await platform::NextFrame();
}

}  // namespace Scripts::Manager
