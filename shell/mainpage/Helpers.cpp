/*
 * Gathers the child pointers first and destroys them in a second loop, so the child list is not
 * being walked meanwhile.
 */
#include "shell/mainpage/Helpers.h"

#include <vector>

#include "platform/Element.h"
#include "platform/Scene.h"

namespace Scripts::Util {

void Helpers::DeleteAllChildren(platform::Element& t) {
    std::vector<platform::Element*> children;
    for (auto& child : t.children()) children.push_back(child.get());
    for (auto* child : children) t.scene().Destroy(*child);
}

}  // namespace Scripts::Util
