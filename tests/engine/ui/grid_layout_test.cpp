/*
 * Lays out seven active cells and one inactive one in a grid under a UiWorld, then checks column
 * count, fitted height and cell corners. The first layout is run by Apply(), the second by a world
 * step after the columns and centring change.
 */
#include <gtest/gtest.h>

#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_world.h"

using engine::GridLayout;
using engine::RectTransform;
using engine::Vec2;

namespace {

// Upper left corner of a cell relative to the grid's upper left corner, y down.
Vec2 CellCorner(engine::SceneObject& grid, int child) {
    auto corners = grid.GetChild(child).GetComponent<RectTransform>()->canvasCorners();
    auto origin = grid.GetComponent<RectTransform>()->canvasCorners()[1];
    return {corners[1].x - origin.x, origin.y - corners[1].y};
}

TEST(GridLayout, FillsRowsFromTheTopAndFitsItsHeight) {
    UiWorld ui;
    auto& grid = ui.Element("List", nullptr, {0, 0}, {350, 10});
    // With the pivot on the top edge, fitting the height leaves the top in place.
    grid.GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    auto& layout = grid.AddComponent<GridLayout>();
    layout.SetCellSize({100, 50});
    layout.SetSpacing({10, 5});
    layout.SetPadding({.left = 20, .right = 0, .top = 7, .bottom = 3});
    for (int i = 0; i < 7; ++i)
        ui.Element("Entry", &grid, {0, 0}, {1, 1});
    ui.Element("Hidden", &grid, {0, 0}, {1, 1}).SetActive(false);
    layout.Apply();

    EXPECT_EQ(layout.ColumnCount(), 3);  // (350 - 20 + 10) / 110
    EXPECT_FLOAT_EQ(grid.GetComponent<RectTransform>()->height(), 7 + 3 * 50 + 2 * 5 + 3);
    EXPECT_EQ(CellCorner(grid, 0), (Vec2{20, 7}));
    EXPECT_EQ(CellCorner(grid, 2), (Vec2{240, 7}));
    // Index 4 is column 1, row 1: x = 20 + 110, y = 7 + 55.
    EXPECT_EQ(CellCorner(grid, 4), (Vec2{130, 62}));
    EXPECT_EQ(CellCorner(grid, 6), (Vec2{20, 117}));
    EXPECT_FLOAT_EQ(grid.GetChild(6).GetComponent<RectTransform>()->width(), 100);

    layout.SetColumns(1);
    layout.SetCenterRows(true);
    ui.Step();  // lays out again at the late tick
    // (350 - 100) / 2 = 125: a centred row ignores the left padding of 20.
    EXPECT_EQ(CellCorner(grid, 1), (Vec2{125, 62}));
}

}  // namespace
