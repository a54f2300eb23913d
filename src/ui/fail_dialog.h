#pragma once

#include "framework/base_dialog.h"

// A lost level: nothing is paid; the close button goes on at once.
class FailDialog : public BasicDialog {
  public:
    void OnBtnClose();

  protected:
    void Start() override;
};
