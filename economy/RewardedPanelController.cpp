#include "economy/RewardedPanelController.h"

#include "core/Languages.h"
#include "economy/AdsManager.h"
#include "economy/ShopManager.h"
#include "services/AnalyticsService.h"
#include "services/Events.h"
#include "services/RemoteConfigService.h"
#include "platform/Element.h"
#include "platform/ElementTweens.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ThemeManager.h"

namespace Scripts::Controller {

using platform::Ease;
using platform::Vector3;

int RewardedPanelController::Cost() const {
    auto* config = Service::RemoteConfigService::instance;
    return config ? config->RewardedVideoCost : 25;
}

std::string RewardedPanelController::ClaimText(const char* key) const {
    std::string text = Util::Languages::Text(key);
    const std::string amount = std::to_string(Cost()) + "<sprite=0>";
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, amount);
    return text;
}

void RewardedPanelController::Show(bool shown) {
    if (content) content->SetActive(shown);
}

void RewardedPanelController::Create() {
    TransparentFirstColor = {0, 0, 0, 0};
    Show(false);
    if (InnerPanel) {
        firstLocalPosition = InnerPanel->anchoredPosition;
        InnerPanel->anchoredPosition = {firstLocalPosition.x, firstLocalPosition.y + kOffscreenRise};
    }
}

void RewardedPanelController::Start() {
    if (claimButton) claimButton->AddListener([] {
        if (auto* p = RewardedPanelController::instance) p->OnClickButton();
    });
    if (closeButton) closeButton->AddListener([] {
        if (auto* p = RewardedPanelController::instance) p->ClosePanel();
    });
    ClosePanel();
}

void RewardedPanelController::OpenPanel() {
    if (!Panel || !InnerPanel) return;
    open_ = true;
    auto& tweens = scene().tweens();
    tweens.Kill(Panel->id());
    tweens.Kill(InnerPanel->id());
    Panel->color = TransparentFirstColor;
    Show(true);
    Init();
    const int theme = Theme::ActiveThemeIndexOrDefault();
    platform::Color target = _themeImageController.empty() ? platform::Color(0, 0, 0, 0.6f)
                             : _themeImageController[static_cast<size_t>(theme) % _themeImageController.size()];
    auto sequence = tweens.Sequence();
    sequence.Append(platform::tweens::Color(*Panel, target, kBackdropSeconds));
    sequence.Append(platform::tweens::AnchorPosY(*InnerPanel, firstLocalPosition.y, kMoveSeconds).SetEase(Ease::OutBack));
}

void RewardedPanelController::Init() {
    if (panelInfoText) panelInfoText->SetText(Util::Languages::Text("rewarded_video_panel_info"));
    // "+25", as the shop's offer writes the coins a video gives.
    if (panelCoinText) panelCoinText->SetText("+" + std::to_string(Cost()));
    if (claimiButtonText) claimiButtonText->SetText(ClaimText("rewarded_video_panel_claim"));
    if (claimButton) claimButton->interactable = true;
    StartIconAnimation();
}

void RewardedPanelController::StartIconAnimation() {
    StopIconAnimation();
    if (!videoIconImage) return;
    auto& icon = *videoIconImage;
    auto& tweens = scene().tweens();
    auto turn = [&icon](float by, float seconds) {
        return platform::tweens::RotateZ(icon, by, seconds).SetRelative().SetEase(Ease::InOutSine);
    };
    auto scale = [&icon](float to, float seconds) {
        return platform::tweens::Scale(icon, {to, to, 1}, seconds).SetEase(Ease::InOutSine);
    };
    videoIconSequence = tweens.Sequence()
                            .AppendInterval(1)
                            .Append(turn(5, 0.15f))
                            .Join(scale(0.75f, 0.15f))
                            .Append(turn(-20, 0.35f))
                            .Join(scale(1.2f, 0.35f))
                            .Append(turn(15, 0.35f))
                            .Join(scale(0.75f, 0.35f))
                            .Append(scale(1, 0.15f))
                            .AppendInterval(1)
                            .SetLoops(-1);
}

void RewardedPanelController::StopIconAnimation() {
    videoIconSequence.Kill();
    if (!videoIconImage) return;
    scene().tweens().Kill(videoIconImage->id());
    videoIconImage->localEulerAngles = {0, 0, 0};
    videoIconImage->localScale = Vector3::One();
}

void RewardedPanelController::ClosePanel() {
    open_ = false;
    StopRoutine(enable_);
    if (!Panel || !InnerPanel) return Show(false);
    auto& tweens = scene().tweens();
    tweens.Kill(Panel->id());
    StopIconAnimation();
    platform::Image* backdrop = Panel;
    tweens.Sequence()
        .Append(platform::tweens::AnchorPosY(*InnerPanel, firstLocalPosition.y + kOffscreenRise, kMoveSeconds)
                    .SetEase(Ease::InBack))
        .Append(platform::tweens::Fade(*backdrop, 0, kBackdropSeconds))
        .AppendCallback([this] { Show(false); });
}

void RewardedPanelController::OnClickButton() {
    if (claimButton) {
        if (!claimButton->interactable) return;
        claimButton->interactable = false;
    }
    auto* ads = Manager::AdsManager::instance;
    if (!ads) return;
    const int cost = Cost();
    ads->ShowRewarded(
        [cost] {
            if (auto* analytics = Service::AnalyticsService::instance)
                analytics->SendAnalyticsEvent(Service::Events::kRewardedAfterShopClosed);
            if (auto* shop = Manager::ShopManager::instance) shop->UpdateAndAnimateCredit(cost);
            if (auto* self = RewardedPanelController::instance) self->EnableButton();
        },
        Manager::RewardedTypes::AfterShopClosed);
}

void RewardedPanelController::EnableButton() {
    StopRoutine(enable_);
    if (isActiveAndEnabled()) enable_ = StartRoutine(EnableWhenReady());
}

platform::Routine RewardedPanelController::EnableWhenReady() {
    for (;;) {
        auto* ads = Manager::AdsManager::instance;
        if (ads && ads->IsRewardedReady()) break;
        co_await platform::NextFrame();
    }
    if (claimiButtonText) claimiButtonText->SetText(ClaimText("rewarded_video_panel_claim_again"));
    if (claimButton) claimButton->interactable = true;
}

}  // namespace Scripts::Controller
