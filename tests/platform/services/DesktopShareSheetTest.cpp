// The desktop share sheet: each target really does its part (clipboard,
// pictures folder, mail and web share addresses through the URL opener),
// the answer names the chosen target, and a cancel or a failing target is
// not reported as shared. No browser starts: the opener is a fake.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "FakeShareSheet.h"
#include "FakeUrlOpener.h"
#include "platform/services/DesktopShareSheet.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempDir.h"

namespace platform {
namespace {

// What one Share call has reported so far. The counter tells one answer from none or several, and
// the result starts as Failed so that an expected Shared cannot pass unanswered.
struct Answered {
    int calls = 0;
    ShareResult result = ShareResult::Failed;
    std::string target;
};

// Plays the user of the sheet. The presenter shows nothing and only keeps the offered targets and
// the pick function. A test calls Share, then pick with a target name, and reads the outcome from
// the pick, the callback, the clipboard text or the fake opener.
class DesktopShareSheetTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeUrlOpener> opener = std::make_shared<FakeUrlOpener>();
    DesktopShareSheet sheet;
    // Holds the last list presented. A share that presents none leaves it as it was.
    std::vector<std::string> offered;
    // Each presented share replaces this, so a test that needs an older one must copy it first.
    DesktopShareSheet::Pick pick;
    std::string clipboard;
    TempDir dir;

    void SetUp() override {
        UrlOpener::SetCurrent(opener);
        sheet.SetPresenter([this](const ShareContent&, const std::vector<std::string>& targets, DesktopShareSheet::Pick p) {
            offered = targets;
            pick = std::move(p);
        });
        sheet.SetClipboard([this](const std::string& text) {
            clipboard = text;
            return true;
        });
        sheet.SetPicturesFolder(dir / "Pictures");
    }
    // The current opener is process-wide, so it is cleared to keep this fake out of later tests.
    void TearDown() override { UrlOpener::SetCurrent(nullptr); }

    // The callback keeps a reference, so the Answered object must live for as long as the callback
    // can still run.
    ShareCallback Record(Answered& answered) {
        return [&answered](ShareResult result, const std::string& target) {
            ++answered.calls;
            answered.result = result;
            answered.target = target;
        };
    }
};

TEST_F(DesktopShareSheetTest, OffersThePictureTargetOnlyWithAFile) {
    Answered answered;
    // The fields are subject, text, link, picture path and the one target to use directly, each of
    // them empty when not wanted.
    sheet.Share({"Subject", "Hi", "https://l.example/play", "", ""}, Record(answered));
    EXPECT_EQ(offered, (std::vector<std::string>{"Clipboard", "Email", "com.whatsapp", "com.twitter.android"}));
    const auto picture = dir.Write("shot.png", "PNG");
    sheet.Share({"", "Hi", "", picture.string(), ""}, Record(answered));
    EXPECT_EQ(offered, (std::vector<std::string>{"Clipboard", "Pictures", "Email", "com.whatsapp", "com.twitter.android"}));
    // The target is offered although no app is installed, because here it leads to a web address.
    EXPECT_FALSE(sheet.IsAppInstalled("com.whatsapp"));
}

TEST_F(DesktopShareSheetTest, ClipboardGetsTheTextWithTheLinkOnce) {
    struct Case { std::string text, url, expected; };
    // The link goes on a line of its own, is not repeated when the text already holds it, and adds
    // no line break when it is empty.
    for (const auto& c : std::vector<Case>{{"Play me", "https://l.example/l/abc", "Play me\nhttps://l.example/l/abc"},
                                           {"Play https://l.example/l/abc now", "https://l.example/l/abc",
                                            "Play https://l.example/l/abc now"},
                                           {"Only text", "", "Only text"}}) {
        Answered answered;
        sheet.Share({"", c.text, c.url, "", ""}, Record(answered));
        // The callback runs inside pick, so its answer can be checked right after.
        const auto outcome = pick("Clipboard");
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(clipboard, c.expected);
        EXPECT_EQ(answered.calls, 1);
        EXPECT_EQ(answered.result, ShareResult::Shared);
        EXPECT_EQ(answered.target, "Clipboard");
    }
}

TEST_F(DesktopShareSheetTest, SavesThePictureUnderAFreshNameAndShowsItsPath) {
    // Nothing in the test creates the Pictures folder, so the sheet has to do that before it can
    // save.
    const auto picture = dir.Write("cache/word_challenge.png", "PNGDATA");
    Answered first, second;
    sheet.Share({"", "t", "", picture.string(), ""}, Record(first));
    // For this target the detail of the outcome is the path of the saved copy.
    const auto a = pick("Pictures");
    sheet.Share({"", "t", "", picture.string(), ""}, Record(second));
    const auto b = pick("Pictures");
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(b.ok);
    EXPECT_NE(a.detail, b.detail);  // the second save does not overwrite the first
    for (const auto& path : {a.detail, b.detail}) {
        EXPECT_EQ(std::filesystem::path(path).parent_path(), dir / "Pictures");
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "PNGDATA");
    }
    EXPECT_EQ(first.result, ShareResult::Shared);
    EXPECT_EQ(first.target, "Pictures");
}

TEST_F(DesktopShareSheetTest, MailAndWebTargetsOpenEncodedAddresses) {
    const ShareContent content{"Subject", "Guess my word & win!\n#tag", "https://l.example/l/Ab_9", "", ""};
    // A raw '&' would end the text parameter and a raw '#' would start a fragment, and either
    // would cut the message short. The first %0A is the line break of the text, the second one
    // joins the link.
    const std::string encoded = "Guess%20my%20word%20%26%20win%21%0A%23tag%0Ahttps%3A%2F%2Fl.example%2Fl%2FAb_9";
    struct Case { std::string target, address; };
    for (const auto& c : std::vector<Case>{{"Email", "mailto:?subject=Subject&body=" + encoded},
                                           {"com.whatsapp", "https://wa.me/?text=" + encoded},
                                           {"com.twitter.android", "https://twitter.com/intent/tweet?text=" + encoded}}) {
        Answered answered;
        sheet.Share(content, Record(answered));
        EXPECT_TRUE(pick(c.target).ok);
        ASSERT_FALSE(opener->opened.empty());
        // The fake keeps the addresses of earlier rounds too, so only the last one belongs to this
        // target.
        EXPECT_EQ(opener->opened.back(), c.address);
        EXPECT_EQ(answered.result, ShareResult::Shared);
        EXPECT_EQ(answered.target, c.target);
    }
}

TEST_F(DesktopShareSheetTest, CancelAndFailuresAreNotShared) {
    Answered cancelled, noClipboard, noBrowser;
    sheet.Share({"", "t", "", "", ""}, Record(cancelled));
    // An empty target name stands for closing the list without a choice.
    pick("");
    EXPECT_EQ(cancelled.result, ShareResult::Cancelled);
    EXPECT_EQ(cancelled.target, "");

    // Replaces the clipboard of the fixture with one that refuses the text, which must reach the
    // callback as Failed.
    sheet.SetClipboard([](const std::string&) { return false; });
    sheet.Share({"", "t", "", "", ""}, Record(noClipboard));
    EXPECT_FALSE(pick("Clipboard").ok);
    EXPECT_EQ(noClipboard.result, ShareResult::Failed);

    // From here on the opener reports failure, so a mail address that was built correctly still
    // does not count as shared.
    opener->succeeds = false;
    sheet.Share({"", "t", "", "", ""}, Record(noBrowser));
    EXPECT_FALSE(pick("Email").ok);
    EXPECT_EQ(noBrowser.result, ShareResult::Failed);
    ASSERT_TRUE(sheet.last());
    EXPECT_EQ(sheet.last()->result, ShareResult::Failed);
}

TEST_F(DesktopShareSheetTest, ARestrictedShareSkipsTheListAndANewShareCancelsTheOpenOne) {
    Answered direct, older, newer;
    sheet.Share({"", "t", "", "", "com.whatsapp"}, Record(direct));
    // The list is still empty from the start of the test, which shows that the presenter was not
    // called.
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(direct.result, ShareResult::Shared);
    EXPECT_EQ(opener->opened.size(), 1u);

    sheet.Share({"", "old", "", "", ""}, Record(older));
    // The copy keeps the pick of the first share, because the next Share overwrites the member.
    auto stalePick = pick;
    sheet.Share({"", "new", "", "", ""}, Record(newer));
    EXPECT_EQ(older.calls, 1);
    EXPECT_EQ(older.result, ShareResult::Cancelled);
    stalePick("Clipboard");  // the old sheet answering late changes nothing
    EXPECT_EQ(older.calls, 1);
    // Had the late answer been matched to whichever share is open, this one would now be reported
    // as done.
    EXPECT_EQ(newer.calls, 0);
    pick("Clipboard");
    EXPECT_EQ(newer.calls, 1);
    EXPECT_EQ(sheet.last()->content.text, "new");
}

TEST(UserPicturesFolderTest, FollowsTheUserDirsFile) {
    TempDir dir;
    // The comment line has to be skipped and $HOME replaced by the value set below.
    dir.Write("config/user-dirs.dirs", "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The pointer is valid only until the end of this statement, so ScopedEnv must have finished
    // with it when its constructor returns.
    ScopedEnv home("HOME", dir.path().string().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string().c_str());
    // Taken out of the environment so that a value set on the machine cannot decide the result.
    ScopedEnv unset("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(UserPicturesFolder(), dir / "Bilder");
}

}  // namespace
}  // namespace platform
