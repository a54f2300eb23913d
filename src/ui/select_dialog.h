#pragma once

#include "ui/creature_select_dialog.h"

// Chooses the first enemy of the current level; the next fight starts with it.
class SelectDialog : public CreatureSelectDialog {
  protected:
    int CurrentId() const override;
    void Choose(const CreatureDb& creature) override;
};
