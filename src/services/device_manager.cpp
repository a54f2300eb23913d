/*
 * Gates both haptic calls on one switch, loaded from the preference store on waking, and does
 * nothing where there is no haptics service.
 */
#include "services/device_manager.h"

#include "engine/haptics.h"
#include "engine/world.h"
#include "services/stored_flag.h"

void DeviceManager::Awake() {
    I = this;
    vibrateEnable =
        ReadStoredFlag(world().services().preferences, kVibrateEnableKey, vibrateEnable);
}

// The field changes even without a store, so the choice then lasts only as long as this object.
void DeviceManager::SetVibrateEnable(bool on) {
    vibrateEnable = on;
    WriteStoredFlag(world().services().preferences, kVibrateEnableKey, on);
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
