/*
 * Fills the root's static handles when it wakes, then serves managers through their own static
 * handles, so an accessor's result depends on that manager having woken.
 */
#include "framework/fw.h"

#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "framework/dialog_manager.h"
#include "framework/message_manager.h"
#include "framework/view_manager.h"

void Fw::Awake() {
    // Canvas and scaler come from this very object; the camera and event system may sit on its
    // children.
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

// Without a message manager the text is dropped silently.
void Fw::Msg(const std::string& str) {
    if (MessageManager::I)
        MessageManager::I->Msg(str);
}
