#include "economy/GivenGiftMovement.h"

#include "platform/Element.h"

namespace Scripts::Controller {

void GivenGiftMovement::Move(platform::Element& to) {
    target = &to;
    element().SetActive(false);
    element().SetActive(true);
}

}  // namespace Scripts::Controller
