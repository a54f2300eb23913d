#pragma once

#include <cstddef>
#include <optional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/button.h"

// Plays the click sound when the button on the same object is clicked.
class BtnClickAudio : public engine::Component {
  public:
    engine::Handle<engine::Button> _btn;

    void Init();
    void OnClickBtn();
    void Destroy();

  protected:
    void Start() override { Init(); }
    void OnDestroy() override { Destroy(); }

  private:
    std::optional<std::size_t> listener_;
};
