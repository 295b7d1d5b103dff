// What the browser hands its screen reader (ScreenReaderView): the game's
// surface by name, the focused button's label, and the grid's tiles read row
// by row; and the groups' rules on a bare scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGame.h"
#include "platform/Element.h"
#include "platform/Scene.h"
#include "platform/ui/AccessibilityLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenReaderView.h"

using platform::ScreenReaderView;
using testing_support::TestGame;

TEST(ScreenReaderView, NamesTheGameAndReadsTheGridRowByRowInThePlayersLanguage) {
    TestGame game;
    game.Run("start CRANE\nadvance 1\ntype SLATE\nkey ENTER\nadvance 3");
    auto view = ScreenReaderView::Of(game.scene());
    EXPECT_EQ(view.application, "Wordveil, a word game. Tab moves between the buttons, Enter presses, letters type");
    ASSERT_EQ(view.groups.size(), 1u);
    EXPECT_EQ(view.groups[0].label, "Letter grid");
    ASSERT_EQ(view.groups[0].rows.size(), 6u);
    for (const auto& row : view.groups[0].rows) EXPECT_EQ(row.size(), 5u);
    const std::vector<std::string> scored{"S, first letter, not in the word", "L, second letter, not in the word",
                                          "A, third letter, correct place", "T, fourth letter, not in the word",
                                          "E, fifth letter, correct place"};
    EXPECT_EQ(view.groups[0].rows[0], scored);
    EXPECT_EQ(view.groups[0].rows[5][4], "fifth letter, empty");

    game.Run("lang tr\nadvance 0.5");
    view = ScreenReaderView::Of(game.scene());
    EXPECT_EQ(view.application, "Wordveil, bir kelime oyunu. Sekme düğmeler arasında gezer, Enter basar, harfler yazar");
    ASSERT_EQ(view.groups.size(), 1u);
    EXPECT_EQ(view.groups[0].label, "Harf tablosu");
}

TEST(ScreenReaderView, TheFocusIsTheFocusedButtonsLabelAndGoesWithIt) {
    TestGame game;
    game.Run("start CRANE\nadvance 1");
    EXPECT_EQ(ScreenReaderView::Of(game.scene()).focusId, 0u);
    game.Run("focus next\nadvance 0.05");
    const auto view = ScreenReaderView::Of(game.scene());
    ASSERT_NE(view.focusId, 0u);
    EXPECT_EQ(view.focus, "Menu");  // the first button in reading order: the header's icon-only menu
    game.Run("focus next\nadvance 0.05");
    EXPECT_NE(ScreenReaderView::Of(game.scene()).focusId, view.focusId);
    game.Run("focus clear\nadvance 0.05");
    EXPECT_EQ(ScreenReaderView::Of(game.scene()).focus, "");
}

TEST(ScreenReaderView, AGroupIsALabelledElementWithLabelledChildrenThatAreNotButtons) {
    platform::Scene scene;
    auto& surface = scene.root().AddChild("Surface");
    surface.accessibilityLabel = "the game";
    auto add = [](platform::Element& parent, const char* name, float x, float y, const char* label) -> platform::Element& {
        auto& e = parent.AddChild(name);
        e.SetSize({100, 100}).SetPosition({x, y});
        e.accessibilityLabel = label;
        return e;
    };
    // Children out of tree order: rows from the top (y up), left to right, near heights one row.
    auto& grid = add(surface, "Grid", 0, 0, "grid");
    add(grid, "b1", 150, -200, "b1");
    add(grid, "a2", 150, 0, "a2");
    add(grid, "a1", 0, 10, "a1");
    add(grid, "b0", 0, -210, "b0");
    add(grid, "hidden", 300, 0, "hidden").SetActive(false);
    add(grid, "button", 450, 0, "button").AddComponent<platform::Button>();
    add(grid, "unlabelled", 600, 0, "");
    // A labelled button with labelled children, and a group under a hidden element: neither is listed.
    auto& key = add(surface, "Key", 0, 400, "key");
    key.AddComponent<platform::Button>();
    add(key, "Glyph", 0, 0, "glyph");
    auto& closed = surface.AddChild("Closed");
    add(add(closed, "Panel", 0, 0, "panel"), "Item", 0, 0, "item");
    closed.SetActive(false);

    const auto view = ScreenReaderView::Of(scene);
    EXPECT_EQ(view.application, "the game");
    ASSERT_EQ(view.groups.size(), 1u);
    EXPECT_EQ(view.groups[0].label, "grid");
    const std::vector<std::vector<std::string>> rows{{"a1", "a2"}, {"b0", "b1"}};
    EXPECT_EQ(view.groups[0].rows, rows);
}
