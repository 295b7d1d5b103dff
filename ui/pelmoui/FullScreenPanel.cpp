#include "ui/pelmoui/FullScreenPanel.h"

#include <vector>

#include "platform/Element.h"
#include "platform/Scene.h"

namespace PelmoUI {

namespace {
// The chain from the root down to `e`.
std::vector<const platform::Element*> Chain(const platform::Element& e) {
    std::vector<const platform::Element*> chain;
    for (const platform::Element* at = &e; at; at = at->parent()) chain.insert(chain.begin(), at);
    return chain;
}

std::vector<FullScreenPanel*> Shown(platform::Scene& scene) {
    std::vector<FullScreenPanel*> out;
    for (auto* panel : scene.FindAll<FullScreenPanel>())
        if (panel->IsShown()) out.push_back(panel);
    return out;
}
}  // namespace

bool FullScreenPanel::IsShown() const {
    if (!element().activeInHierarchy()) return false;
    return !shown || shown();
}

bool FullScreenPanel::DrawsOver(const platform::Element& a, const platform::Element& b) {
    const auto chainA = Chain(a), chainB = Chain(b);
    size_t i = 0;
    while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i]) ++i;
    // One holds the other: the child draws over its parent.
    if (i == chainA.size() || i == chainB.size()) return chainA.size() > chainB.size();
    return chainA[i]->GetSiblingIndex() > chainB[i]->GetSiblingIndex();
}

FullScreenPanel* FullScreenPanel::Top(platform::Scene& scene) {
    FullScreenPanel* top = nullptr;
    for (auto* panel : Shown(scene))
        if (!top || DrawsOver(panel->element(), top->element())) top = panel;
    return top;
}

bool FullScreenPanel::HoldsLinks(platform::Scene& scene) {
    for (auto* panel : Shown(scene))
        if (panel->HoldsLinks()) return true;
    return false;
}

void FullScreenPanel::LeaveAll(platform::Scene& scene) {
    for (auto* panel : Shown(scene))
        if (panel->leave && !panel->HoldsLinks()) panel->leave();
}

}  // namespace PelmoUI
