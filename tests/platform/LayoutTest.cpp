#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/ui/GridLayoutGroup.h"

using namespace platform;

namespace {
Rect WorldRect(const Element& e) {
    auto c = e.GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
}  // namespace

TEST(Layout, GridFillsRowsFromTheTopWhateverThePivot) {
    for (Vector2 pivot : {Vector2{0.5f, 1}, Vector2{0.5f, 0.5f}, Vector2{0, 0}}) {
        Scene scene;
        Element& grid = scene.root().AddChild("grid");
        grid.SetAnchor({0.5f, 0.5f}).SetPivot(pivot).SetSize({330, 500}).SetPosition({0, 0});
        auto& layout = grid.AddComponent<GridLayoutGroup>();
        layout.cellSize = {100, 100};
        layout.cellSpacing = {15, 15};
        layout.constraintCount = 3;
        layout.childAlignment = ChildAlignment::UpperCenter;
        for (int i = 0; i < 4; ++i) grid.AddChild("cell" + std::to_string(i));
        layout.ForceRebuild();
        Rect area = WorldRect(grid);
        Rect first = WorldRect(*grid.child(0));
        Rect fourth = WorldRect(*grid.child(3));
        EXPECT_NEAR(first.x, area.x, 1e-3);                  // three columns fill the width exactly
        EXPECT_NEAR(first.yMax(), area.yMax(), 1e-3);        // first row at the top
        EXPECT_NEAR(fourth.yMax(), area.yMax() - 115, 1e-3);  // second row below, with the spacing
        EXPECT_NEAR(fourth.x, area.x, 1e-3);
    }
}

TEST(Layout, LinearLayoutCentresARowOfChildren) {
    Scene scene;
    Element& row = scene.root().AddChild("row");
    row.SetSize({500, 100});
    auto& layout = row.AddComponent<LinearLayoutGroup>();
    layout.spacing = 20;
    layout.childAlignment = ChildAlignment::MiddleCenter;
    row.AddChild("a").SetSize({100, 50});
    row.AddChild("b").SetSize({100, 80});
    layout.ForceRebuild();
    Rect area = WorldRect(row);
    Rect a = WorldRect(*row.child(0)), b = WorldRect(*row.child(1));
    EXPECT_NEAR(a.x - area.x, 140, 1e-3);  // (500 - 220) / 2
    EXPECT_NEAR(b.x - a.xMax(), 20, 1e-3);
    EXPECT_NEAR(a.center().y, area.center().y, 1e-3);
    EXPECT_NEAR(b.center().y, area.center().y, 1e-3);
}
