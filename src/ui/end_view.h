#pragma once

#include "engine/component.h"

// The screen between a decided fight and the next drawing: it ends the level, opens the
// result dialog a second later and, when that closes, moves on to the next level.
class EndView : public engine::Component {
  public:
    static constexpr float kDialogDelay = 1;

    void OpenDialog();
    void OnCloseDialog();

  protected:
    void Start() override;
};
