#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The stored-data pass phrase comes from Data/settings.json; make the source
// tree findable when the suite runs outside CTest (which sets this itself).
class SourceDirEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ::setenv("WORDVEIL_SOURCE_DIR", WORDVEIL_SOURCE_DIR, /*overwrite=*/0); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SourceDirEnvironment);

}  // namespace
