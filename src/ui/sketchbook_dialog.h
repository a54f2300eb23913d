#pragma once

#include <string>
#include <vector>

#include "drawing/sketchbook.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "framework/base_dialog.h"
#include "ui/sketchbook_cell.h"

// The player's sketchbook: a scrolling grid of every creature in play, each the best drawing
// of it so far (these first) or an empty frame, and the stars collected. Tapping a drawing
// opens it large (the page dialog, over this one).
class SketchbookDialog : public BasicDialog {
  public:
    // Set on the template: one frame's resource path, the grid it goes in, the count's text.
    std::string cellTemplate;
    engine::Handle<engine::SceneObject> grid;
    engine::Handle<engine::Text> starCount;
    // How to open a drawing; shown only once there is one.
    engine::Handle<engine::SceneObject> hint;
    std::vector<engine::Handle<SketchbookCell>> cells;

    // Stars of the creatures in play against the most they could have.
    static std::string StarCountText(const Sketchbook& book);
    void OnBtnClose();

  protected:
    void Start() override;

  private:
    void AddCell(const CreatureDb& creature, const Sketchbook& book);
};

// One drawing of the sketchbook, large; `arg` is the creature's table key.
class SketchbookPageDialog : public BasicDialog {
  public:
    engine::Handle<SketchbookCell> page;
    engine::Handle<engine::Text> level;

    void OnBtnClose();

  protected:
    void Start() override;
};
