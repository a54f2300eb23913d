#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/ui/button.h"
#include "engine/vec.h"

// A button that grows while pressed and settles back when released.
class GButton : public engine::Button {
  public:
    bool scaleAnim = true;
    engine::Vec3 clickDownScale{1.2f, 1.2f, 1.2f};
    engine::Vec3 normalScale{1, 1, 1};
    // Kept for templates that set them; sounding buttons carry BtnClickAudio instead.
    bool sound = false;
    std::shared_ptr<const engine::AudioClip> clickEffect;

    void OnPointerDown(const engine::PointerData& data) override;
    void OnPointerUp(const engine::PointerData& data) override;
    void OnPointerClick(const engine::PointerData& data) override;

    static constexpr double kScaleSeconds = 0.1;
};
