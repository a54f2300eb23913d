/*
 * Binds the shared steering logic to the left flag and keys.
 */
#include "ui/btn_left.h"

BtnLeft::BtnLeft() : BtnMove(&GameManager::isDownBtnLeft, "left", "a") {}
