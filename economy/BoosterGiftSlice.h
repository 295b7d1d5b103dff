#pragma once
#include <functional>

#include "economy/SliceGift.h"
#include "services/Events.h"

namespace platform {
class Element;
}

namespace Scripts::Controller {

class GivenGiftMovement;

// A slice that gives free uses of a booster: the booster's icon flies from
// the wheel to the booster's badge, which shows the free uses now held.
class BoosterGiftSlice : public SliceGift {
public:
    platform::Text* indicator = nullptr;           // the badge's count
    platform::Element* GivenGiftTarget = nullptr;  // where the icon flies
    std::function<GivenGiftMovement&(platform::Element& parent)> giftTemplate;
    // The booster's door (its manager's AddFreeBooster and stored free count).
    std::function<void(int amount)> addFreeBooster;
    std::function<int()> freeUses;

    explicit BoosterGiftSlice(Service::Events::Gift gift) : gift_(gift) {}

    void GiveGift() override;
    std::string LabelText() const override { return "x" + std::to_string(amount); }
    void OnLabelShown() override { RefreshIndicator(); }
    void RefreshIndicator();
    void Start() override { RefreshIndicator(); }

private:
    Service::Events::Gift gift_;
};

class BulbBoosterGiftSlice : public BoosterGiftSlice {
public:
    BulbBoosterGiftSlice() : BoosterGiftSlice(Service::Events::Gift::Bulb) {}
};
class EraserBoosterGiftSlice : public BoosterGiftSlice {
public:
    EraserBoosterGiftSlice() : BoosterGiftSlice(Service::Events::Gift::Eraser) {}
};
class BrushBoosterGiftSlice : public BoosterGiftSlice {
public:
    BrushBoosterGiftSlice() : BoosterGiftSlice(Service::Events::Gift::Brush) {}
};

}  // namespace Scripts::Controller
