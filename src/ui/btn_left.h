#pragma once

#include "ui/btn_move.h"

// Holds the player's creature walking left (also the left arrow or A on a desktop).
class BtnLeft : public BtnMove {
  public:
    BtnLeft();
};
