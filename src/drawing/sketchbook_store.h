#pragma once

#include <optional>

#include "drawing/draw_score.h"
#include "drawing/sketchbook.h"
#include "drawing/sketchbook_file.h"
#include "engine/component.h"
#include "engine/handle.h"

// The player's sketchbook for the whole run: read from the data folder when the game starts,
// offered every scored drawing, and written at once when one is kept. Without a data folder
// (a save kept in memory) it lives in memory too.
class SketchbookStore : public engine::Component {
  public:
    static inline engine::Handle<SketchbookStore> I;

    const Sketchbook& book() const { return book_; }
    // Offers the drawing a match decision scored, as a drawing of the creature that was asked
    // for; whether the book kept it.
    bool Record(const DrawScore& score);

  protected:
    void Awake() override;

  private:
    Sketchbook book_;
    std::optional<SketchbookFile> file_;
};
