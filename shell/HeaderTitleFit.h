#pragma once
#include <string>

#include "platform/Behaviour.h"

namespace platform {
class Text;
}

namespace Scripts::Builder {

// The game header's title: a title that reads on one line at `readableSize`
// in the centred slot (the level's) stays there, centred on the page; a
// longer one (a friend mode's name) takes the whole gap between the menu
// button and the coin counter instead, on one line, rather than two small
// lines in the centred slot. Measured again whenever the text changes.
class HeaderTitleFit : public platform::Behaviour {
public:
    platform::Text* title = nullptr;
    float centredInset = 0;          // left and right insets of the centred slot
    float gapLeft = 0, gapRight = 0;  // insets of the whole gap
    float verticalInset = 0;
    float readableSize = 0;

    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
    std::string fitted_;
    bool measured_ = false;
};

}  // namespace Scripts::Builder
