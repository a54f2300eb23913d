#pragma once

#include "engine/component.h"
#include "engine/handle.h"

// Short and long haptic feedback, and the switch that turns both off.
class DeviceManager : public engine::Component {
  public:
    static inline engine::Handle<DeviceManager> I;

    // Not saved: every run starts with vibration on unless the template says otherwise.
    bool vibrateEnable = true;

    void VibrateShort();
    void VibrateLong();

  protected:
    void Awake() override;
};
