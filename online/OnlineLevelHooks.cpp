#include "online/OnlineLevelHooks.h"

#include "core/LevelEvents.h"
#include "online/LeaderboardController.h"
#include "online/RateManager.h"
#include "online/ShareManager.h"

namespace Scripts::Service {

using Manager::LevelEvents;

void OnlineLevelHooks::Connect(LevelEvents& events) {
    events.regularLevelStarting.Connect([] {
        if (auto* rate = Manager::RateManager::instance) rate->DecideAndShowRatePanel();
    });
    events.scoreSubmitted.Connect([](int32_t lifetimeScore, int32_t periodicScore, std::function<void()> answered) {
        auto* leaderboard = Controller::LeaderboardController::instance;
        if (!leaderboard) return answered();
        leaderboard->SendLeaderBoardData(lifetimeScore, periodicScore,
                                         [answered](const std::string&) { answered(); });
    });
    events.resultShared.Connect([](platform::Element& panel, const std::string& target) {
        if (auto* share = Manager::ShareManager::instance) share->TakeShare(panel, target);
    });
    events.pictureShared.Connect([](const LevelEvents::PictureShare& picture, LevelEvents::ShareAnswer answered) {
        auto* share = Manager::ShareManager::instance;
        if (!share) return answered("failed", "");
        share->CaptureRegion(picture.path, picture.area);
        share->NativeShare({picture.path, picture.text, picture.link}, std::move(answered));
    });
}

}  // namespace Scripts::Service
