#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/services/SocialSdk.h"

namespace Scripts::Service {

// Starts the social SDK when it is set up and records an app activation once
// the SDK runs. While the SDK shows its own screen over the game, the game's
// time scale is 0; it is 1 again when the game is shown.
class FacebookService : public platform::Behaviour {
public:
    // Subscribers can be added and removed; the game never raises it.
    class InitializedEvent {
    public:
        int Add(std::function<void()> action);
        void Remove(int id);
        std::size_t size() const { return actions_.size(); }

    private:
        std::vector<std::pair<int, std::function<void()>>> actions_;
        int nextId_ = 1;
    };
    static InitializedEvent ActionOnFacebookInitialized;

    void UseSdk(std::shared_ptr<platform::SocialSdk> sdk) { sdk_ = std::move(sdk); }
    platform::SocialSdk* sdk() const { return sdk_.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override { alive_.reset(); }

private:
    void InitCallback();
    void OnGameShown(bool isGameShown);

    std::shared_ptr<platform::SocialSdk> sdk_;
    // The SDK may outlive this component; its callbacks check this first.
    std::shared_ptr<FacebookService*> alive_ = std::make_shared<FacebookService*>(this);
};

}  // namespace Scripts::Service
