#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace Scripts::Controller {

class Tile;

// The main page's logo: letter tiles that reveal their laid-out letters and
// colours one after another, then the answer row hops like a won row.
class MainScreenLogoAnimation : public platform::Behaviour {
public:
    static constexpr float kStartWait = 0.5f;
    static constexpr float kMaxRevealDelay = 0.4f;
    static constexpr float kWinWait = 1.0f;
    static constexpr float kHopStep = 0.1f;

    std::vector<Tile*> tiles;    // each laid out with its letter (char_) and final status
    std::vector<Tile*> answers;  // the answer row, in order

    void Start() override;
    // Empties the tiles again and plays the logo.
    void Animate();

private:
    platform::Routine Play();
    platform::RoutineHandle running_;
    // The laid-out letters and statuses, kept while the tiles are emptied.
    std::vector<char16_t> letters_;
    std::vector<int> statuses_;
    void KeepLayout();
};

}  // namespace Scripts::Controller
