#include "platform/Resources.h"

#include <gtest/gtest.h>

#include "tests/platform/TempDir.h"

using platform::Resources;

namespace {
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Resources::Root();
        Resources::SetRoot(root.path() / "game");
        root.Write("game/Data/en/all_wordlist_5.txt", "apple\nbread\n");
        root.Write("game/Data/settings.json", "{}");
        root.Write("secret.txt", "outside the root");
    }
    void TearDown() override {
        Resources::Poll();  // finish anything a failed test left behind
        Resources::SetRoot(previousRoot);
    }
    TempDir root;
    std::filesystem::path previousRoot;
};
}  // namespace

TEST_F(ResourcesTest, LoadsByNameWithTxtEnding) {
    const auto result = Resources::LoadText("Data/en/all_wordlist_5");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.text, "apple\nbread\n");
    EXPECT_TRUE(Resources::LoadText("Data/settings.json").ok);
}

TEST_F(ResourcesTest, StripsByteOrderMarkAndKeepsEmptyFiles) {
    root.Write("game/Data/tr/bom.txt", "\xEF\xBB\xBFkalem");
    root.Write("game/Data/tr/empty.txt", "");
    EXPECT_EQ(Resources::LoadText("Data/tr/bom").text, "kalem");
    const auto empty = Resources::LoadText("Data/tr/empty");
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.text, "");
}

TEST_F(ResourcesTest, MissingResourceReportsWhy) {
    const auto result = Resources::LoadText("Data/xx/all_wordlist_5");
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.text.empty());
    EXPECT_NE(result.error.find("Data/xx/all_wordlist_5"), std::string::npos) << result.error;
    EXPECT_FALSE(Resources::LoadText("Data/en").ok);  // a folder is not a resource
}

TEST_F(ResourcesTest, NamesOutsideTheRootAreRefused) {
    const std::string secret = (root.path() / "secret").string();
    for (const std::string name : {"../secret", "Data/../../secret", "Data/en/../../../secret", secret.c_str(),
                                   "/etc/passwd", "..", "", "Data\\..\\..\\secret"}) {
        const auto result = Resources::LoadText(name);
        EXPECT_FALSE(result.ok) << name;
        EXPECT_NE(result.error.find("refused"), std::string::npos) << name << ": " << result.error;
    }
    // a name that merely contains dots is fine
    root.Write("game/Data/en/a..b.txt", "dots");
    EXPECT_EQ(Resources::LoadText("Data/en/a..b").text, "dots");
}

TEST_F(ResourcesTest, AsyncReadCompletesOnALaterPoll) {
    auto found = Resources::LoadTextAsync("Data/en/all_wordlist_5");
    auto missing = Resources::LoadTextAsync("Data/xx/nothing");
    auto refused = Resources::LoadTextAsync("../secret");
    EXPECT_FALSE(found->isDone);
    EXPECT_FALSE(refused->isDone);
    // changes before the poll are seen: reading happens in Poll
    root.Write("game/Data/en/all_wordlist_5.txt", "cider\n");
    Resources::Poll();
    ASSERT_TRUE(found->isDone);
    EXPECT_TRUE(found->ok);
    EXPECT_EQ(found->text, "cider\n");
    ASSERT_TRUE(missing->isDone);
    EXPECT_FALSE(missing->ok);
    EXPECT_FALSE(missing->error.empty());
    ASSERT_TRUE(refused->isDone);
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(Resources::PendingCount(), 0u);
}

TEST_F(ResourcesTest, RequestOutlivesItsCallerAndDroppedRequestsAreHarmless) {
    { auto dropped = Resources::LoadTextAsync("Data/en/all_wordlist_5"); }
    auto kept = Resources::LoadTextAsync("Data/en/all_wordlist_5");
    Resources::Poll();
    EXPECT_TRUE(kept->ok);
}

TEST(ResourcesRoot, DefaultRootHoldsTheShippedData) {
    const auto previous = Resources::Root();
    Resources::SetRoot({});
    // tests run from a build folder below the source tree, which holds Data/
    EXPECT_TRUE(std::filesystem::is_directory(Resources::Root() / "Data")) << Resources::Root();
    Resources::SetRoot(previous);
}
