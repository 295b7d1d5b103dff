#pragma once
#include <functional>

#include "platform/Behaviour.h"

namespace platform {
class Element;
class Scene;
}  // namespace platform

namespace PelmoUI {

// A screen laid over the pages and popups outside their layers (the splash,
// the welcome page, ads, the share sheet, the after-shop offer, consent, a
// booster's spotlight, the message popup). It sits on the screen's root and
// says how the screen meets back and an arriving link:
// - back: what the back key does while it is the top-most shown panel;
//   empty: back is swallowed (the panel must not be left that way);
// - leave: closes it at once for a friend's level that a link starts; empty:
//   the link waits until the panel is gone (`holds`, when given, says while
//   it must wait instead).
// The panel counts as shown while its root is shown, unless `shown` says otherwise.
class FullScreenPanel : public platform::Behaviour {
public:
    std::function<bool()> shown;
    std::function<void()> back;
    std::function<void()> leave;
    std::function<bool()> holds;

    bool IsShown() const;
    bool HoldsLinks() const { return holds ? holds() : !leave; }

    // The shown panel drawn over all other shown ones, or null.
    static FullScreenPanel* Top(platform::Scene& scene);
    // Whether a shown panel holds an arriving link back (it has no `leave`).
    static bool HoldsLinks(platform::Scene& scene);
    // Leaves every shown panel that can be left.
    static void LeaveAll(platform::Scene& scene);

    // Whether `a` is drawn after (over) `b`: later in the tree's order.
    static bool DrawsOver(const platform::Element& a, const platform::Element& b);
};

}  // namespace PelmoUI
