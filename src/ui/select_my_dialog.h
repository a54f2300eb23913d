#pragma once

#include "ui/creature_select_dialog.h"

// Chooses the creature to draw: the canvas shows its icon and outline at once, with the
// strokes so far cleared and the guide hidden.
class SelectMyDialog : public CreatureSelectDialog {
  protected:
    int CurrentId() const override;
    void Choose(const CreatureDb& creature) override;
};
