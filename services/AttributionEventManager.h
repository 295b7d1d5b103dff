#pragma once
#include <memory>
#include <string>

#include "platform/Routine.h"
#include "platform/SingletonBehaviour.h"
#include "platform/services/AttributionSink.h"

namespace Scripts::Service {

// Reports milestones to the attribution service by token, each token at most
// once per install: the marker "ATTRIBUTIONEVENT_<token>" is stored (and
// flushed) as soon as the event is handed over. The tokens are deployment
// settings under "attribution.tokens".
class AttributionEventManager : public platform::SingletonBehaviour<AttributionEventManager> {
public:
    static constexpr const char* kSentKeyPrefix = "ATTRIBUTIONEVENT_";
    static constexpr const char* kTokensSetting = "attribution.tokens";

    // Played-level milestones.
    std::string REACH_LEVEL_20;
    std::string REACH_LEVEL_50;
    std::string REACH_LEVEL_100;
    std::string REACH_LEVEL_250;
    std::string REACH_LEVEL_500;
    // Won-level milestones.
    std::string win45Level;
    std::string win50Level;
    std::string win100Level;
    std::string win200Level;
    std::string win250Level;
    std::string win500Level;
    std::string win1000Level;

    void UseSink(std::shared_ptr<platform::AttributionSink> sink) { sink_ = std::move(sink); }
    platform::AttributionSink* sink() const { return sink_.get(); }

    void SendAttributionEvent(const std::string& eventToken);
    void SendEvent(const std::string& eventToken);

    void Update() override;

protected:
    // Reads the twelve tokens from the settings.
    void OnAwake() override;

private:
    platform::Routine SendRoutine(std::string eventToken);

    std::shared_ptr<platform::AttributionSink> sink_;
};

}  // namespace Scripts::Service
