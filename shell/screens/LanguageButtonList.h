#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ui/Image.h"

namespace Scripts::Controller {

// The language popup's buttons: every face takes the absent-letter colour,
// the chosen language the right-place colour.
class LanguageButtonList : public platform::Behaviour {
public:
    std::vector<platform::Image*> faces;
    void Highlight(int chosen) const;
};

}  // namespace Scripts::Controller
