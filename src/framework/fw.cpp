#include "framework/fw.h"

#include "engine/scene_object.h"
#include "engine/time.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"

void Fw::Awake() {
    gameObject().DontDestroyOnLoad();
    I = this;
    engine::Time::SetTargetFrameRate(60);
}

AudioManager* Fw::Audio() {
    return AudioManager::I.Get();
}
DeviceManager* Fw::Device() {
    return DeviceManager::I.Get();
}
