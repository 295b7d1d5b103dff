#pragma once
#include "economy/SliceGift.h"

namespace Scripts::Controller {

// A slice that gives coins.
class CoinGiftSlice : public SliceGift {
public:
    void GiveGift() override;
    std::string LabelText() const override { return std::to_string(amount); }
};

}  // namespace Scripts::Controller
