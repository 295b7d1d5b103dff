#include <gtest/gtest.h>

#include "platform/Resources.h"

namespace {

// The stored-data pass phrase comes from the game's settings, by default the
// shipped Data/settings.json under the resource root: use the source tree's,
// wherever the build folder lies.
class SourceDirEnvironment : public ::testing::Environment {
public:
    void SetUp() override { platform::Resources::SetRoot(WORDVEIL_SOURCE_DIR); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SourceDirEnvironment);

}  // namespace
