#pragma once
#include "pelmolibs/StoredJsonSerializer.h"

namespace Pelmo::PelmoLibs {

// Fills an existing JSON value from another one, the way stored values are
// loaded into objects that already exist: members named in the source
// overwrite the target's, members absent from it keep their values, and
// nested objects are filled member by member rather than replaced. Arrays
// and plain values take the source's value (an array's items replace the
// old ones; they are not appended, which would duplicate them on every load).
class JsonPopulator {
public:
    // With reuseExistingObjects false the target simply becomes the source.
    static void Populate(StoredJson& target, const StoredJson& source,
                         bool reuseExistingObjects = true);
};

}  // namespace Pelmo::PelmoLibs
