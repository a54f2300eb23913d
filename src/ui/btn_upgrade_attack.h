#pragma once

#include "ui/btn_upgrade.h"

// Raises the attack level: every creature's knock-back grows with it.
class BtnUpgradeAttack : public BtnUpgrade {
  public:
    BtnUpgradeAttack();
};
