#include "framework/fw.h"

#include "drawing/guide_manager.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "framework/dialog_manager.h"
#include "framework/message_manager.h"
#include "framework/view_manager.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"
#include "services/effect2d_manager.h"
#include "services/effect_manager.h"

void Fw::Awake() {
    gameObject().DontDestroyOnLoad();
    I = this;
    engine::Time::SetTargetFrameRate(60);
    canvas = gameObject().GetComponent<engine::Canvas>();
    canvasScaler = gameObject().GetComponent<engine::CanvasScaler>();
    uiCamera = gameObject().GetComponentInChildren<engine::Camera>();
    eventSystem = gameObject().GetComponentInChildren<engine::EventSystem>();
}

ViewManager* Fw::View() {
    return ViewManager::I.Get();
}
DialogManager* Fw::Dialog() {
    return DialogManager::I.Get();
}
MessageManager* Fw::Message() {
    return MessageManager::I.Get();
}

void Fw::Msg(const std::string& str) {
    if (MessageManager::I)
        MessageManager::I->Msg(str);
}

AudioManager* Fw::Audio() {
    return AudioManager::I.Get();
}
DeviceManager* Fw::Device() {
    return DeviceManager::I.Get();
}
GuideManager* Fw::Guide() {
    return GuideManager::I.Get();
}
EffectManager* Fw::Effect() {
    return EffectManager::I.Get();
}
Effect2dManager* Fw::Effect2d() {
    return Effect2dManager::I.Get();
}
