#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/tween/Sequence.h"

namespace platform {
class Element;
class Text;
}  // namespace platform

namespace Scripts::Booster {

// The bulb's reveal: a strip of ten letters laid over the chosen tile runs
// down through it like a slot machine and stops on the hidden word's letter;
// the tile then takes its revealed look. The controller's element is the strip.
class BulbBoosterController : public platform::Behaviour {
public:
    static constexpr int kCells = 10;
    static constexpr float kGrowSeconds = 0.35f;
    static constexpr float kStepSeconds = 0.05f;
    static constexpr float kPulseSeconds = 0.15f;
    static constexpr float kTileScale = 1.2f;
    static constexpr float kLeadSeconds = 0.5f;

    platform::Element* letterScroller = nullptr;
    std::vector<platform::Text*> letterTexts;  // in strip order
    std::vector<platform::Element*> letterRTs;
    std::u16string chars;  // the strip's letters of the current reveal

    // Plays the reveal on column `tileIndex` of the current row. Returns one
    // frame after the strip started; the strip runs on by itself (1.55 s).
    platform::Routine AnimateCoroutine(int tileIndex);
    // The strip is on a tile.
    bool running() const { return running_; }
    // Ends a reveal at once (the level is left): the strip goes home hidden.
    void Cancel();

    void Awake() override;

private:
    void ParkStrip();
    platform::Element* home_ = nullptr;
    platform::Element* tile_ = nullptr;
    platform::Sequence sequence_;
    bool running_ = false;
};

}  // namespace Scripts::Booster
