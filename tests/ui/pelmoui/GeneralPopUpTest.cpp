/*
 * Checks the shared message dialog through its whole showing: the opening and closing animation,
 * the action behind each button, and the reset between two messages. Each test sets up a showing
 * with chained setters that end in Open(), then moves the scene clock and looks at the backdrop
 * and the inner panel at chosen moments. The panel's height is measured against the laid-out
 * position that the fixture records before the first frame. Actions and button texts belong to one
 * showing, which is why the same dialog can be configured again and again.
 */
#include "PelmoScene.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ThemeImageController.h"
#include "ui/pelmoui/GeneralPopUp.h"
#include "ui/pelmoui/GeneralPopUpBuilder.h"

namespace pelmo_test {
namespace {

using PelmoUI::GeneralPopUp;

class GeneralPopUpTest : public PelmoScene {
protected:
    void SetUp() override {
        PelmoScene::SetUp();
        // The start page that PelmoScene names, so the manager has a page to show when Begin()
        // runs.
        AddPage("Main");
        popup = &PelmoUI::GeneralPopUpBuilder::Build(scene->root());
        // The resting height of the dialog. Hidden, the inner panel sits 2000 above it; open, it
        // is back at exactly this value.
        laidOutY = popup->firstLocalPosition.y;
        Begin();
    }
    float InnerY() const { return popup->InnerPanel->localPosition().y; }
    bool BackdropShown() const { return popup->Panel->element().activeSelf(); }
    platform::Color ThemeColour() const { return popup->_themeImageController->colors[1]; }  // theme 1 without a manager

    GeneralPopUp* popup = nullptr;
    float laidOutY = 0;
};

TEST_F(GeneralPopUpTest, StartsHiddenWithTheDialogAboveTheScreen) {
    EXPECT_EQ(GeneralPopUp::instance, popup);
    EXPECT_FALSE(BackdropShown());
    EXPECT_FLOAT_EQ(InnerY(), laidOutY + 2000);
    EXPECT_EQ(popup->TransparentFirstColor, platform::Color(0, 0, 0, 0));
}

TEST_F(GeneralPopUpTest, OpenFadesTheBackdropThenDropsTheDialogInAndCloseReverses) {
    popup->SetMessage("Saved!").SetIsConfirm(false).Open();
    EXPECT_TRUE(BackdropShown());
    // The backdrop is active at once but still fully transparent, so the fade has something to
    // start from.
    EXPECT_EQ(popup->Panel->color, popup->TransparentFirstColor);
    EXPECT_EQ(popup->PopUpText->text, "Saved!");
    EXPECT_TRUE(popup->OKButton->element().activeSelf());
    EXPECT_FALSE(popup->YesNoPanel->activeSelf());
    scene->Advance(0.2f);
    EXPECT_EQ(popup->Panel->color, ThemeColour());
    EXPECT_FLOAT_EQ(InnerY(), laidOutY + 2000);  // the dialog moves after the fade
    // At 0.4 s the dialog is on its way down, and at 0.65 s it has landed.
    scene->Advance(0.2f);
    EXPECT_LT(InnerY(), laidOutY + 2000);
    scene->Advance(0.25f);
    EXPECT_FLOAT_EQ(InnerY(), laidOutY);

    popup->Close();
    // Closing runs in the opposite order: the dialog is up again by 0.4 s while the backdrop is
    // still shown, and the backdrop is gone by 0.65 s.
    scene->Advance(0.4f);
    EXPECT_NEAR(InnerY(), laidOutY + 2000, 1);
    EXPECT_TRUE(BackdropShown());
    scene->Advance(0.25f);
    EXPECT_FALSE(BackdropShown());
    EXPECT_EQ(popup->Panel->color, popup->TransparentFirstColor);
}

TEST_F(GeneralPopUpTest, AppearsWhileGameTimeIsPaused) {
    // With the time scale at zero, scaled time stands still, so the dialog can arrive only if its
    // animation runs on unscaled time.
    scene->time().SetTimeScale(0);
    popup->SetMessage("Paused").Open();
    scene->Advance(0.7f);
    EXPECT_FLOAT_EQ(InnerY(), laidOutY);
}

// Which action each button runs; every button closes the dialog.
struct ButtonCase {
    const char* button;
    bool confirm;
    const char* ran;  // "" = none
};
// The action set with OnCloseButtonClicked belongs to the OK button. The Close button dismisses
// the dialog without running an action in either mode.
const ButtonCase kButtons[] = {
    {"OK", false, "close"},
    {"Yes", true, "positive"},
    {"No", true, "negative"},
    {"Close", true, ""},
    {"Close", false, ""},
};

TEST_F(GeneralPopUpTest, EachButtonRunsItsActionOnceAndCloses) {
    for (const auto& c : kButtons) {
        SCOPED_TRACE(std::string(c.button) + (c.confirm ? " (yes/no)" : " (message)"));
        // A new list for each case, captured by reference. A handler left over from an earlier
        // case would write to a list that no longer exists, so the dialog must drop its handlers
        // after each showing.
        std::vector<std::string> ran;
        popup->SetMessage("Sure?")
            .SetIsConfirm(c.confirm)
            .OnCloseButtonClicked([&] { ran.push_back("close"); })
            .OnNegativeButtonClicked([&] { ran.push_back("negative"); })
            .OnPositiveButtonClicked([&] { ran.push_back("positive"); })
            .Open();
        // Opened twice: the handlers are still attached once.
        popup->Open();
        scene->Advance(0.7f);
        EXPECT_EQ(popup->YesNoPanel->activeSelf(), c.confirm);
        EXPECT_EQ(popup->OKButton->element().activeSelf(), !c.confirm);
        // A std::string, because == on two char pointers would compare addresses.
        std::string which = c.button;
        platform::Button* button = which == "OK" ? popup->OKButton : which == "Yes" ? popup->YesButton
                                 : which == "No" ? popup->NoButton : popup->CloseButton;
        button->Click();
        button->Click();  // handlers are gone after the first
        EXPECT_EQ(ran, std::string(c.ran).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ran});
        // Closed as far as isOpen() tells right after the click, although the closing animation
        // still has to play.
        EXPECT_FALSE(popup->isOpen());
        scene->Advance(0.7f);
        EXPECT_FALSE(BackdropShown());
    }
}

TEST_F(GeneralPopUpTest, ActionsAndButtonTextsOfOneShowingDoNotCarryOver) {
    int resets = 0;
    popup->SetMessage("Reset?").SetIsConfirm(true).SeTYesButtonText("Reset").OnPositiveButtonClicked([&] { ++resets; }).Open();
    EXPECT_EQ(popup->YesButtonText->text, "Reset");
    scene->Advance(0.7f);
    // Answering No leaves the Reset action unused. It has to be dropped all the same, or the Yes
    // of the next question would run it.
    popup->NoButton->Click();
    scene->Advance(0.7f);

    popup->SetMessage("Quit?").SetIsConfirm(true).Open();
    EXPECT_EQ(popup->YesButtonText->text, "Yes");
    EXPECT_EQ(popup->OKButtonText->text, "OK");
    scene->Advance(0.7f);
    popup->YesButton->Click();
    EXPECT_EQ(resets, 0);
}

TEST_F(GeneralPopUpTest, AnActionThatShowsTheNextMessageKeepsTheDialogOpen) {
    bool second = false;
    popup->SetMessage("Delete?")
        .SetIsConfirm(true)
        .OnPositiveButtonClicked([&] {
            // Runs inside the click on Yes, before the dialog gets to close itself. The new Open()
            // must win over that pending close, and the new OK action must survive the clearing of
            // the old handlers.
            popup->SetMessage("Deleted").SetIsConfirm(false).OnCloseButtonClicked([&] { second = true; }).Open();
        })
        .Open();
    scene->Advance(0.7f);
    popup->YesButton->Click();
    scene->Advance(0.7f);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->PopUpText->text, "Deleted");
    EXPECT_FLOAT_EQ(InnerY(), laidOutY);
    popup->OKButton->Click();
    EXPECT_TRUE(second);
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(GeneralPopUpTest, InvokeEventAndHideDialogRunsTheActionThenCloses) {
    popup->SetMessage("x").Open();
    scene->Advance(0.7f);
    int ran = 0;
    // The action runs within the call and isOpen() turns false at once; the backdrop goes when the
    // animation ends.
    popup->InvokeEventAndHideDialog([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(popup->isOpen());
    popup->InvokeEventAndHideDialog(nullptr);  // no action: closes quietly
    scene->Advance(0.7f);
    EXPECT_FALSE(BackdropShown());
}

}  // namespace
}  // namespace pelmo_test
