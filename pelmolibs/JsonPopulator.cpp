/*
 * Merges one JSON value into another by recursing through the members they share:
 * {"a":1,"b":{"x":1,"y":2}} filled from {"b":{"x":5}} becomes {"a":1,"b":{"x":5,"y":2}}.
 */
#include "pelmolibs/JsonPopulator.h"

namespace Pelmo::PelmoLibs {

void JsonPopulator::Populate(StoredJson& target, const StoredJson& source,
                             bool reuseExistingObjects) {
    if (!reuseExistingObjects || !target.is_object() || !source.is_object()) {
        // Also taken on mismatched kinds, so a null in the source replaces a whole object.
        target = source;
        return;
    }
    for (const auto& [name, value] : source.items()) {
        auto existing = target.find(name);
        if (existing == target.end())
            target[name] = value;
        else
            Populate(*existing, value, true);
    }
}

}  // namespace Pelmo::PelmoLibs
