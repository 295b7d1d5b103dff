#include "economy/CoinShower.h"

#include <cmath>

#include "economy/MovingCoinToShop.h"
#include "platform/Element.h"
#include "platform/Random.h"

namespace Scripts::Controller {

using platform::Vector2;

Vector2 CoinShower::StartPoint(Vector2 screenSize, platform::Random& random) {
    const int width = static_cast<int>(screenSize.x);
    const int height = static_cast<int>(screenSize.y);
    // A uniform point of the unit disc.
    const float angle = random.Range(0.0f, 6.2831853f);
    const float distance = std::sqrt(random.Value());
    const int third = width / 3;
    const int r = third > 0 ? random.Range(-third, third) : 0;
    return {static_cast<float>(width / 2) + std::cos(angle) * distance * static_cast<float>(r),
            static_cast<float>(height / 2) + std::sin(angle) * distance * static_cast<float>(r)};
}

std::vector<MovingCoinToShop*> CoinShower::Spawn(platform::Element& parent, platform::Element& target,
                                                 const CoinFactory& factory, Vector2 screenSize,
                                                 platform::Random& random) {
    std::vector<MovingCoinToShop*> coins;
    if (!factory) return coins;
    for (int i = 0; i < kCoinCount; ++i) {
        MovingCoinToShop& coin = factory(parent);
        coin.element().SetActive(false);
        // Positions are measured from the parent's lower-left corner.
        const auto corners = parent.GetWorldCorners();
        const Vector2 p = StartPoint(screenSize, random);
        coin.element().SetWorldPosition({corners[0].x + p.x, corners[0].y + p.y, 0});
        coin.delay = kFirstDelay + kDelayStep * static_cast<float>(i);
        coin.duration = kFlightSeconds;
        coin.target = &target;
        coin.element().SetActive(true);
        coins.push_back(&coin);
    }
    return coins;
}

}  // namespace Scripts::Controller
