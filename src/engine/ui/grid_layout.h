#pragma once

#include "engine/component.h"
#include "engine/vec.h"

namespace engine {

// Lays out the shown children of its object in rows of equal cells, from the top, and (with
// fitHeight) sets its own height to the rows, so a scroll view's content grows with its list.
// It lays out on enable and at every late tick (after the frame's new children exist, before
// drawing); Apply() does it at once.
class GridLayout : public Component {
  public:
    struct Padding {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s) { cellSize_ = s; }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 s) { spacing_ = s; }
    const Padding& padding() const { return padding_; }
    void SetPadding(Padding p) { padding_ = p; }
    // Cells per row; 0: as many as fit the width (at least one).
    int columns() const { return columns_; }
    void SetColumns(int n) { columns_ = n; }
    // Rows centred in the width instead of starting at the left padding.
    bool centerRows() const { return centerRows_; }
    void SetCenterRows(bool on) { centerRows_ = on; }
    bool fitHeight() const { return fitHeight_; }
    void SetFitHeight(bool on) { fitHeight_ = on; }

    // Cells per row for the current width.
    int ColumnCount() const;
    void Apply();

  protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Padding padding_;
    int columns_ = 0;
    bool centerRows_ = false;
    bool fitHeight_ = true;
};

}  // namespace engine
