#pragma once

#include "ui/btn_upgrade.h"

// Raises the speed level: every creature walks faster with it.
class BtnUpgradeSpeed : public BtnUpgrade {
  public:
    BtnUpgradeSpeed();
};
