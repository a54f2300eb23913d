#pragma once

#include "ui/btn_move.h"

// Holds the player's creature walking right (also the right arrow or D on a desktop).
class BtnRight : public BtnMove {
  public:
    BtnRight();
};
