#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "framework/fw.h"

// Short and long haptic feedback, and the switch that turns both off.
class DeviceManager : public engine::Component {
  public:
    static inline engine::Handle<DeviceManager> I;
    static constexpr const char* kVibrateEnableKey = "vibrateEnable";

    // The template's value is the default; the stored choice replaces it when the object
    // wakes.
    bool vibrateEnable = true;
    // Sets the switch and stores it.
    void SetVibrateEnable(bool on);

    void VibrateShort();
    void VibrateLong();

  protected:
    void Awake() override;
};

// Fw's accessor lives beside the manager: the framework below does not know it.
inline DeviceManager* Fw::Device() {
    return DeviceManager::I.Get();
}
