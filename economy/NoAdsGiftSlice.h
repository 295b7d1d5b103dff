#pragma once
#include "economy/SliceGift.h"

namespace Scripts::Controller {

// A slice that gives minutes of the no-ads period.
class NoAdsGiftSlice : public SliceGift {
public:
    platform::Text* _abilityText = nullptr;  // the label
    void GiveGift() override;
    std::string LabelText() const override;
};

}  // namespace Scripts::Controller
