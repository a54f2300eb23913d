/*
 * Binds the shared steering logic to the right flag and keys.
 */
#include "ui/btn_right.h"

BtnRight::BtnRight() : BtnMove(&GameManager::isDownBtnRight, "right", "d") {}
