/*
 * Points the shared upgrade button at the game state's attack level.
 */
#include "ui/btn_upgrade_attack.h"

BtnUpgradeAttack::BtnUpgradeAttack() : BtnUpgrade(&GameManager::attackLevel) {}
