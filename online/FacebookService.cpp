#include "online/FacebookService.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace Scripts::Service {

FacebookService::InitializedEvent FacebookService::ActionOnFacebookInitialized;

int FacebookService::InitializedEvent::Add(std::function<void()> action) {
    actions_.emplace_back(nextId_, std::move(action));
    return nextId_++;
}

void FacebookService::InitializedEvent::Remove(int id) {
    std::erase_if(actions_, [id](const auto& entry) { return entry.first == id; });
}

void FacebookService::Awake() {
    if (!sdk_) return;
    if (sdk_->IsInitialized()) {
        sdk_->ActivateApp();
        return;
    }
    std::weak_ptr<FacebookService*> self = alive_;
    sdk_->Init(
        [self] {
            if (auto alive = self.lock()) (*alive)->InitCallback();
        },
        [self](bool shown) {
            if (auto alive = self.lock()) (*alive)->OnGameShown(shown);
        });
}

void FacebookService::InitCallback() {
    if (sdk_->IsInitialized()) sdk_->ActivateApp();
    else platform::Log::Warning("Social SDK did not initialise");
}

void FacebookService::OnGameShown(bool isGameShown) { scene().time().SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void FacebookService::Update() {
    if (sdk_) sdk_->Poll();
}

}  // namespace Scripts::Service
