#pragma once
#include <cstdint>

#include "pelmolibs/SafeInt.h"
#include "platform/SingletonBehaviour.h"

namespace Scripts::Controller {

// Keeps the played-word counter (finished levels) as a tamper-resistant
// value, and reports the milestones of finished and won levels to
// analytics and attribution.
class GameDataController : public platform::SingletonBehaviour<GameDataController> {
public:
    static constexpr const char* kPlayedGameCountKey = "PlayedGameCount";
    static constexpr const char* kOldPlayedWordKey = "PlayedWord";

    // Reads as 0 when the stored value failed its check.
    Pelmo::PelmoLibs::SafeInt playedGameCount;

    // At start: takes the stored counter, or the plain counter of older
    // installations once, or 0.
    void InitPlayedWord();
    // One more finished level: stored and flushed, then the milestones.
    void IncreasePlayedWord();

    // The attribution milestones of finished levels and of won levels.
    static void SendAttributionEvent(int32_t levelNo);
    static void SendAttributionWinGameEvent(int32_t winGame);

    void Start() override;

private:
    bool initialised_ = false;
};

}  // namespace Scripts::Controller
