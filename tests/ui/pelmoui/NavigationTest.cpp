/*
 * Drives the page framework through the manager's static calls and checks the active page, the
 * list of open popups and what the back key does. A test adds its screens, runs Begin() to
 * register them and let the start-up closings end, then opens screens and advances the clock past
 * their animations. The moment of a check matters: the active page changes when an opening starts,
 * while a popup joins or leaves the open list when its animation ends. Fixed pages have a registry
 * of their own, which has to be initialised by hand.
 */
#include "PelmoScene.h"

#include "ui/pelmoui/BackPageController.h"
#include "ui/pelmoui/PelmoFixPageChild.h"
#include "ui/pelmoui/PelmoUIFixPage.h"

namespace pelmo_test {
namespace {

using PelmoUI::PelmoUIManager;
using PelmoUI::UIType;
using Ids = std::vector<std::string>;

class Navigation : public PelmoScene {};

TEST_F(Navigation, StartShowsTheStartPageHidesTheOthersAndClosesEveryPopupOnce) {
    auto& main = AddPage("Main");
    auto& other = AddPage("Other");
    auto& a = AddPopup("A");
    auto& b = AddPopup("B", Effect::Alpha);
    int aClosed = 0, bClosed = 0;
    a.closeCallback.push_back([&] { ++aClosed; });
    b.closeCallback.push_back([&] { ++bClosed; });
    // A single frame instead of Begin(), so the popups can be seen in the middle of their start-up
    // closing.
    scene->Frame();
    EXPECT_EQ(Page(), "Main");
    EXPECT_TRUE(Shown(main));
    EXPECT_FALSE(Shown(other));  // hidden at once
    EXPECT_TRUE(Shown(a));       // closing animation plays
    // Close handlers wait for the end of the animation.
    EXPECT_EQ(aClosed + bClosed, 0);
    scene->Advance(0.6f);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    // Extra time, to show that the close handlers do not run a second time.
    scene->Advance(2);
    EXPECT_EQ(aClosed, 1);
    EXPECT_EQ(bClosed, 1);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(Navigation, AScreenAskedForBeforeTheFirstFrameRegistersEverythingOnce) {
    AddPage("Main");
    auto& next = AddPage("Next");
    auto& a = AddPopup("A");
    int closes = 0;
    a.closeCallback.push_back([&] { ++closes; });
    // The first frame has not run, so this call has to make the manager register the screens
    // itself. The start page must then not replace Next when the scene does start.
    PelmoUIManager::Open("Next", UIType::Page);
    EXPECT_EQ(Page(), "Next");
    Begin();  // the scene starts: nothing is registered a second time
    EXPECT_EQ(Page(), "Next");
    EXPECT_TRUE(Shown(next));
    // A second registration would close the popup again and count 2.
    EXPECT_EQ(closes, 1);
}

TEST_F(Navigation, OpeningAPageSwitchesAtOnceAndClosesTheOldOneMeanwhile) {
    auto& main = AddPage("Main");
    auto& next = AddPage("Next");
    Begin();
    int called = 0;
    PelmoUIManager::Open("Next", UIType::Page, [&] { ++called; });
    EXPECT_EQ(Page(), "Next");  // active from the start of its opening
    EXPECT_TRUE(Shown(main));   // still fading out
    // Just past the default duration of 0.5 s, so both the closing of Main and the opening of Next
    // have ended.
    scene->Advance(0.6f);
    EXPECT_FALSE(Shown(main));
    EXPECT_TRUE(Shown(next));
    EXPECT_EQ(called, 1);
}

TEST_F(Navigation, OpeningTheActivePageDoesNothingAndNeverCallsBack) {
    AddPage("Main");
    auto& game = AddPage("GamePlay");
    Begin();
    PelmoUIManager::Open("GamePlay", UIType::Page);
    scene->Advance(1);
    int called = 0;
    // The request is dropped together with its callback, so a caller cannot count on being called
    // back when the page is already active.
    PelmoUIManager::Open("GamePlay", UIType::Page, [&] { ++called; });
    EXPECT_FALSE(game.isAnimating());
    scene->Advance(1);
    EXPECT_EQ(called, 0);
}

TEST_F(Navigation, UnknownIdsAreLoggedAndChangeNothing) {
    auto& main = AddPage("Main");
    AddPopup("A");
    Begin();
    int called = 0;
    PelmoUIManager::Open("Nowhere", UIType::Page, [&] { ++called; });
    EXPECT_TRUE(Logged("Id not found !"));
    EXPECT_EQ(Page(), "Main");
    EXPECT_TRUE(Shown(main));
    EXPECT_FALSE(main.isAnimating());  // the shown page did not start closing

    // Pages and popups log the same text for an unknown id, so the log is emptied to make the next
    // check see a new line.
    logs.clear();
    PelmoUIManager::Open("Nowhere", UIType::Popup, [&] { ++called; });
    EXPECT_TRUE(Logged("Id not found !"));
    logs.clear();
    EXPECT_EQ(PelmoUIManager::GetPopup("Nowhere"), nullptr);
    EXPECT_TRUE(Logged("Popup not found !"));
    logs.clear();
    EXPECT_EQ(PelmoUIManager::GetPage("Nowhere"), nullptr);
    EXPECT_TRUE(logs.empty());  // the page layer answers quietly
    scene->Advance(1);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(Navigation, PopupsJoinTheOpenListWhenTheirOpeningEndsAndLeaveWhenClosed) {
    AddPage("Main");
    auto& a = AddPopup("A", Effect::Popup, 0.5f);
    auto& b = AddPopup("B", Effect::Popup, 0.2f);
    auto& c = AddPopup("C", Effect::Popup, 0.3f);
    Begin();
    PelmoUIManager::OpenPopupPage("A");
    PelmoUIManager::OpenPopupPage("B");
    PelmoUIManager::OpenPopupPage("C");
    EXPECT_TRUE(OpenPopups().empty());  // none has finished opening
    // At 0.25 s only B, with 0.2 s, has finished. C follows at 0.3 s and A at 0.5 s, which gives
    // the order B, C, A although A was asked for first.
    scene->Advance(0.25f);
    EXPECT_EQ(OpenPopups(), (Ids{"B"}));
    scene->Advance(0.5f);
    EXPECT_EQ(OpenPopups(), (Ids{"B", "C", "A"}));  // order of finished openings

    c.Close();
    EXPECT_EQ(OpenPopups(), (Ids{"B", "C", "A"}));  // still listed while closing
    scene->Advance(0.5f);
    EXPECT_EQ(OpenPopups(), (Ids{"B", "A"}));
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(Shown(c));
}

TEST_F(Navigation, ReopeningAnOpenPopupIsIgnoredButOneStillOpeningRestarts) {
    AddPage("Main");
    auto& a = AddPopup("A", Effect::Popup, 0.5f);
    // Linear easing makes the scale equal to elapsed time over duration: 0.3 s of 0.5 s is 0.6.
    a.animationType = platform::Ease::Linear;
    Begin();
    int calls = 0;
    PelmoUIManager::Open("A", UIType::Popup, [&] { ++calls; });
    scene->Advance(0.3f);
    EXPECT_NEAR(ScaleX(a), 0.6f, 0.02f);
    PelmoUIManager::Open("A", UIType::Popup, [&] { ++calls; });
    EXPECT_FLOAT_EQ(ScaleX(a), 0);  // restarted
    // Now 0.6 s after the first request but 0.3 s after the restart. The list is still empty, so
    // the first opening was really cut off.
    scene->Advance(0.3f);
    EXPECT_TRUE(OpenPopups().empty());
    scene->Advance(0.3f);
    EXPECT_EQ(calls, 1);  // the cut opening never ended
    EXPECT_EQ(OpenPopups(), (Ids{"A"}));

    // The popup is fully open now, so this request neither restarts the animation nor runs its
    // callback.
    PelmoUIManager::Open("A", UIType::Popup, [&] { ++calls; });
    EXPECT_FLOAT_EQ(ScaleX(a), 1);
    scene->Advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(OpenPopups(), (Ids{"A"}));
}

TEST_F(Navigation, PopupOpenCallbackPrecedesItsHandlersAndCloseCallbackFollowsTheClosing) {
    AddPage("Main");
    auto& a = AddPopup("A", Effect::Popup, 0.3f);
    std::vector<std::string> order;
    Begin();
    // Added after Begin(), so the start-up closing leaves no entry. Each entry records the length
    // of the open list at that moment: 1 means the popup has already joined it, 0 that it has
    // already left.
    a.openCallback.push_back([&] { order.push_back("open handler " + std::to_string(OpenPopups().size())); });
    a.closeCallback.push_back([&] { order.push_back("close handler " + std::to_string(OpenPopups().size())); });
    PelmoUIManager::Open("A", UIType::Popup, [&] { order.push_back("callback " + std::to_string(OpenPopups().size())); });
    scene->Advance(0.5f);
    a.Close();
    // 0.2 s into a closing of 0.3 s: still just the two entries from the opening.
    scene->Advance(0.2f);
    EXPECT_EQ(order.size(), 2u);
    scene->Advance(0.2f);
    EXPECT_EQ(order, (Ids{"callback 1", "open handler 1", "close handler 0"}));
}

TEST_F(Navigation, OpeningAPageWhileAPopupAnimatesLeavesThePopupToFinish) {
    AddPage("Main");
    auto& next = AddPage("Next");
    auto& a = AddPopup("A", Effect::Popup, 0.5f);
    Begin();
    PelmoUIManager::OpenPopupPage("A");
    // Part of the way through the popup's 0.5 s opening, so the page switch happens while it
    // animates.
    scene->Advance(0.2f);
    PelmoUIManager::Open("Next", UIType::Page);
    scene->Advance(0.5f);
    EXPECT_EQ(Page(), "Next");
    EXPECT_TRUE(Shown(next));
    EXPECT_EQ(OpenPopups(), (Ids{"A"}));
    EXPECT_FLOAT_EQ(ScaleX(a), 1);
}

// One press of back in each situation the rules name.
struct BackCase {
    const char* name;
    const char* page;     // page shown before the press
    const char* popups;   // popups opened before, in order ("" none)
    bool headStaysOpen;   // the first popup is marked isNotBaseClose
    const char* pageAfter;
    Ids popupsAfter;
};

// Taken together: the popup at the head of the open list gets the press first and closes, or uses
// it up if it is marked to stay. With no popup open, the page's back id is followed; without one
// the page stays, and the start page asks the quit question. In the row with "A,B" on Shop, A
// closes, B stays and the page does not change.
const BackCase kBackCases[] = {
    {"start page, nothing open: the quit question", "Main", "", false, "Main", {"ExitGame"}},
    {"a page with a back id returns there", "Shop", "", false, "Game", {}},
    {"a page without a back id stays", "Game", "", false, "Game", {}},
    {"popups first: the earliest opened closes", "Shop", "A,B", false, "Shop", {"B"}},
    {"a head popup marked to stay uses back up", "Main", "A,B", true, "Main", {"A", "B"}},
    {"a popup that stays uses back up on other pages too", "Shop", "A", true, "Shop", {"A"}},
};

TEST_F(Navigation, BackFollowsTheRules) {
    for (const auto& c : kBackCases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene. Tearing down first keeps the calls paired with the SetUp
        // and TearDown that gtest makes around the whole test, and puts the log hook back before
        // it is saved again.
        TearDown();
        SetUp();
        AddPage("Main");
        AddPage("Game");
        AddPage("Shop", Effect::Alpha, 0.5f, "Game");
        auto& a = AddPopup("A");
        AddPopup("B");
        AddPopup("ExitGame");
        a.isNotBaseClose = c.headStaysOpen;
        Begin();
        PelmoUIManager::Open(c.page, UIType::Page);
        std::string list = c.popups;
        // Splits at the commas: "A,B" gives "A" from position 0, then start becomes 2 and the
        // rest, "B", ends the loop.
        for (size_t start = 0; !list.empty() && start <= list.size();) {
            size_t comma = list.find(',', start);
            PelmoUIManager::OpenPopupPage(list.substr(start, comma - start));
            // The popups take equally long to open, so this gap makes them finish, and therefore
            // be listed, in the order written.
            scene->Advance(0.1f);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        scene->Advance(1);
        PelmoUIManager::BackProgress();
        scene->Advance(1);
        EXPECT_EQ(Page(), c.pageAfter);
        EXPECT_EQ(OpenPopups(), c.popupsAfter);
    }
}

TEST_F(Navigation, BackPageControllerWritesTheBackIdOfItsPage) {
    AddPage("Main");
    AddPage("Game");
    auto& stats = AddPage("Statistic", Effect::Horizontal, 0.4f);
    // Placed on the page's own element; the controller changes the back id of that page, as the
    // check on stats.backId shows.
    auto& controller = stats.element().AddComponent<PelmoUI::BackPageController>();
    Begin();
    PelmoUIManager::Open("Game", UIType::Page);
    controller.SetBackPageId("Game");
    EXPECT_EQ(stats.backId, "Game");
    PelmoUIManager::Open("Statistic", UIType::Page);
    scene->Advance(1);
    PelmoUIManager::BackProgress();
    EXPECT_EQ(Page(), "Game");

    // Replaces the earlier id, so the same page can return to a different place on each visit.
    controller.SetBackPageId("Main");
    PelmoUIManager::Open("Statistic", UIType::Page);
    scene->Advance(1);
    controller.BackPage();  // the page's own back button
    EXPECT_EQ(Page(), "Main");
}

// The lose popup sends the player to the shop with the back id "Lose", a
// popup: back must bring the player to the lost level with the popup again.
TEST_F(Navigation, ABackIdNamingAPopupReturnsToThePageUnderItAndReopensIt) {
    AddPage("Main");
    AddPage("GamePlay");
    auto& shop = AddPage("Shop", Effect::Horizontal, 0.4f, "GamePlay");
    auto& controller = shop.element().AddComponent<PelmoUI::BackPageController>();
    auto& lose = AddPopup("Lose");
    lose.isNotBaseClose = true;
    Begin();
    PelmoUIManager::Open("GamePlay", UIType::Page);
    PelmoUIManager::OpenPopupPage("Lose");
    scene->Advance(1);

    // The id names a popup, so the controller has to remember two things: the page now under the
    // popup, which becomes the shop's back id, and the popup to open again on return.
    controller.SetBackPageId("Lose");
    PelmoUIManager::Open("Shop", UIType::Page);
    scene->Advance(1);
    EXPECT_EQ(Page(), "Shop");
    EXPECT_TRUE(OpenPopups().empty());  // the popup no longer covers the shop
    EXPECT_FALSE(Shown(lose));
    EXPECT_EQ(shop.backId, "GamePlay");

    PelmoUIManager::BackProgress();  // the device key
    scene->Advance(1);
    EXPECT_EQ(Page(), "GamePlay");
    EXPECT_EQ(OpenPopups(), (Ids{"Lose"}));

    // Once back, the shop opened from the level returns to the level only.
    controller.SetBackPageId("GamePlay");
    PelmoUIManager::Open("Shop", UIType::Page);
    scene->Advance(1);
    // The popup is still open and marked to stay, which would use up a BackProgress(). The page's
    // own button leaves the shop regardless.
    controller.BackPage();
    scene->Advance(1);
    EXPECT_EQ(Page(), "GamePlay");
    EXPECT_EQ(OpenPopups(), (Ids{"Lose"}));  // still the one from before, not opened twice
}

// Registration follows the order in which the screens were added. The first "Twice" is kept, the
// second stops the loop, and "Late" behind it cannot be found although its element exists.
TEST_F(Navigation, ARepeatedIdStopsTheRegistration) {
    AddPage("Main");
    AddPage("Twice");
    AddPage("Twice");
    AddPage("Late");
    AddPopup("P");
    AddPopup("P");
    Begin();
    EXPECT_TRUE(Logged("Duplicate page id \"Twice\": page registration stopped"));
    EXPECT_TRUE(Logged("Duplicate popup id \"P\": popup registration stopped"));
    EXPECT_EQ(PelmoUIManager::GetPage("Late"), nullptr);
    EXPECT_NE(PelmoUIManager::GetPage("Twice"), nullptr);
}

TEST_F(Navigation, FixedPagesRegisterOnlyWhenAskedAndCloseAtOnce) {
    AddPage("Main");
    auto& holder = scene->root().AddChild("FixPages");
    auto& registry = holder.AddComponent<PelmoUI::PelmoUIFixPage>();
    auto& e = holder.AddChild("Banner");
    auto& fix = e.AddComponent<PelmoUI::PelmoFixPageChild>();
    fix.id = "Banner";
    Begin();
    EXPECT_TRUE(Shown(fix));  // the manager does not start this registry
    // Init() does the registering and hides the fixed pages, so it has to run before Open() or
    // Get() is of use.
    registry.Init();
    EXPECT_FALSE(Shown(fix));  // hidden at once

    int opened = 0;
    registry.Open("Banner", [&] { ++opened; });
    scene->Advance(1);
    EXPECT_EQ(opened, 1);
    int closed = 0;
    // There is no closing animation, so the callback has run by the time Close() returns.
    fix.Close([&] { ++closed; });
    EXPECT_FALSE(Shown(fix));
    EXPECT_EQ(closed, 1);

    registry.Open("Nowhere");
    EXPECT_TRUE(Logged("Id not found !"));
    // Unlike the page layer, this registry logs a failed lookup.
    EXPECT_EQ(registry.Get("Nowhere"), nullptr);
    EXPECT_TRUE(Logged("Popup not found !"));
    EXPECT_EQ(registry.Get("Banner"), &fix);
}

}  // namespace
}  // namespace pelmo_test
