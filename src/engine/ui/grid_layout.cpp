/*
 * Places the active children in equal cells, row by row from the top, and can size the object's
 * height to fit them. Apply collects the cells, gets the row length from ColumnCount, sets the
 * height and then positions every cell, repeating all of it on each call.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayout::ColumnCount() const {
    if (columns_ > 0)
        return columns_;
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    // A row of n cells has n - 1 gaps, so one spacing is added to the room. Width 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3 columns; the small term below keeps a quotient
    // rounded to just under 3 from dropping to 2.
    float room = (rt ? rt->width() : 0) - padding_.left - padding_.right + spacing_.x;
    float step = cellSize_.x + spacing_.x;
    if (step <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::floor(room / step + 1e-4f)));
}

void GridLayout::Apply() {
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (!self)
        return;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        SceneObject& child = gameObject().GetChild(i);
        if (RectTransform* rt = child.GetComponent<RectTransform>(); rt && child.activeSelf())
            cells.push_back(rt);
    }
    int columns = ColumnCount();
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    if (fitHeight_) {
        float height = padding_.top + padding_.bottom;
        if (rows > 0)
            height +=
                static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y;
        self->SetSizeWithCurrentAnchors(Axis::Vertical, height);
    }
    float rowWidth =
        static_cast<float>(columns) * cellSize_.x + static_cast<float>(columns - 1) * spacing_.x;
    float left = padding_.left;
    // Centres a full row, so a shorter last row still starts at the same left edge.
    if (centerRows_)
        left = (self->width() - rowWidth) * 0.5f;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        RectTransform& cell = *cells[i];
        auto col = static_cast<float>(static_cast<int>(i) % columns);
        const int rowIndex = static_cast<int>(i) / columns;
        auto row = static_cast<float>(rowIndex);
        // Anchored at the upper left corner, so the cells keep their place as the height grows.
        cell.SetAnchors({0, 1}, {0, 1});
        cell.SetPivot({0.5f, 0.5f});
        cell.SetSizeDelta(cellSize_);
        // Positions are cell centres, hence the half cell, and y is negative going down from the
        // top. Without padding, row 1 of cells 100 high with spacing 10 sits at -160.
        cell.SetAnchoredPosition(
            {left + col * (cellSize_.x + spacing_.x) + cellSize_.x * 0.5f,
             -(padding_.top + row * (cellSize_.y + spacing_.y) + cellSize_.y * 0.5f)});
    }
}

}  // namespace engine
