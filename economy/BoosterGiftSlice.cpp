#include "economy/BoosterGiftSlice.h"

#include "economy/GivenGiftMovement.h"
#include "economy/SpinGiftEvent.h"
#include "platform/Element.h"
#include "platform/ui/Text.h"

namespace Scripts::Controller {

void BoosterGiftSlice::RefreshIndicator() {
    if (indicator && freeUses) indicator->SetText(std::to_string(freeUses()));
}

void BoosterGiftSlice::GiveGift() {
    SpinGiftEvent::Send(gift_, *this);
    if (addFreeBooster) addFreeBooster(amount);
    // The icon flies from outside the turning wheel (the slice's third ancestor).
    platform::Element* holder = &element();
    for (int i = 0; i < 3 && holder->parent(); ++i) holder = holder->parent();
    if (giftTemplate && GivenGiftTarget) {
        auto& icon = giftTemplate(*holder);
        icon.element().SetWorldPosition(element().child(0) ? element().child(0)->position() : element().position());
        icon.Move(*GivenGiftTarget);
    }
    DoubleTheGift();
}

}  // namespace Scripts::Controller
