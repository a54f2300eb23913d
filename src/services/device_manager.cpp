#include "services/device_manager.h"

#include "engine/haptics.h"
#include "engine/world.h"

void DeviceManager::Awake() {
    I = this;
}

void DeviceManager::VibrateShort() {
    engine::Haptics* haptics = world().services().haptics;
    if (vibrateEnable && haptics)
        haptics->Emphasis(1.0f, 0.0f);
}

void DeviceManager::VibrateLong() {
    engine::Haptics* haptics = world().services().haptics;
    if (vibrateEnable && haptics)
        haptics->Constant(1.0f, 0.0f, 0.5f);
}
