#pragma once
#include <functional>
#include <vector>

#include "platform/Math.h"

namespace platform {
class Element;
class Random;
}  // namespace platform

namespace Scripts::Controller {

class MovingCoinToShop;

// Makes the shower of flying coins for a gain of coins: eight copies of the
// coin template scattered around the middle of the screen, leaving one
// after another for the coin counter.
class CoinShower {
public:
    static constexpr int kCoinCount = 8;
    static constexpr float kFirstDelay = 0.3f;
    static constexpr float kDelayStep = 0.05f;
    static constexpr float kFlightSeconds = 0.75f;

    // Makes one hidden coin under `parent` (the flying-coin template).
    using CoinFactory = std::function<MovingCoinToShop&(platform::Element& parent)>;

    // Creates the coins under `parent` and shows them, which starts their
    // flights to `target`. `screenSize` is the screen in the parent's units.
    static std::vector<MovingCoinToShop*> Spawn(platform::Element& parent, platform::Element& target,
                                                const CoinFactory& factory, platform::Vector2 screenSize,
                                                platform::Random& random);

    // Where coin i starts: the screen centre (whole units) plus a random
    // point of the unit disc times a random integer radius in
    // [-(width / 3), width / 3).
    static platform::Vector2 StartPoint(platform::Vector2 screenSize, platform::Random& random);
};

}  // namespace Scripts::Controller
