#pragma once
#include <string>

#include "economy/ISliceBehaviour.h"
#include "platform/Behaviour.h"

namespace platform {
class Text;
}

namespace Scripts::Controller {

class DissolveLayerControl;

// A slice of the spin wheel. Each win triples its gift for the next time
// (under a white flash); the wheel's reset brings it back to the laid-out amount.
class SliceGift : public platform::Behaviour, public ISliceBehaviour {
public:
    static constexpr float kTripleDelay = 0.1f;
    static constexpr float kLabelDelay = 1.0f;
    static constexpr int kGrowth = 3;

    int amount = 0;
    int initialAmount = 0;
    platform::Text* label = nullptr;  // the slice's second child
    DissolveLayerControl* dissolve = nullptr;

    // Takes `initialAmount` from `amount` and shows the label (the builder calls it).
    void Create();
    // amount / initialAmount: 1, 3, 9, ... after 0, 1, 2, ... wins.
    int Multiplier() const { return initialAmount > 0 ? amount / initialAmount : 0; }

    void DoubleTheGift();
    void ExecuteDissolveEffect();
    void ResetBase();
    void Reset() override;
    void DelayTextChange(platform::Text* text, std::string textString, float delay);

    virtual std::string LabelText() const = 0;
    // After the label showed the new amount (booster slices refresh their badge).
    virtual void OnLabelShown() {}

    void OnEnable() override;

private:
    platform::Routine Triple();
    platform::Routine TextLater(platform::Text* text, std::string textString, float delay);
    bool triplePending_ = false;
    bool labelPending_ = false;
};

}  // namespace Scripts::Controller
