/*
 * Points the shared upgrade button at the game state's speed level.
 */
#include "ui/btn_upgrade_speed.h"

BtnUpgradeSpeed::BtnUpgradeSpeed() : BtnUpgrade(&GameManager::speedLevel) {}
