#include "platform/PreferenceStore.h"

#include "platform/MemoryPreferenceStore.h"

namespace platform {
namespace {
std::shared_ptr<PreferenceStore>& Installed() {
    static std::shared_ptr<PreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    return store;
}
}  // namespace

PreferenceStore& PreferenceStore::Current() { return *Installed(); }

// Installing nothing puts a fresh in-memory store in place, so Current()
// always has a store to answer with.
void PreferenceStore::SetCurrent(std::shared_ptr<PreferenceStore> store) {
    Installed() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}

}  // namespace platform
