#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "framework/event_manager.h"

#include <string>

class AudioManager;
class DeviceManager;
class DialogManager;
class Effect2dManager;
class EffectManager;
class GuideManager;
class MessageManager;
class ViewManager;

// The framework root: kept for the whole run, it gives static access to the managers.
// The event bus's operations are reachable through it as well.
class Fw : public engine::Component, public EventManager {
  public:
    static inline engine::Handle<Fw> I;
    static inline engine::Handle<engine::Canvas> canvas;
    static inline engine::Handle<engine::CanvasScaler> canvasScaler;
    // The UI is a screen overlay, so the root carries no camera of its own unless a stage
    // gives it one.
    static inline engine::Handle<engine::Camera> uiCamera;
    static inline engine::Handle<engine::EventSystem> eventSystem;

    // The managers of the layers above (the services, the guide) define their accessors in
    // their own headers: a caller includes the header of the manager it reaches.
    static ViewManager* View();
    static DialogManager* Dialog();
    static inline AudioManager* Audio();
    static MessageManager* Message();
    static inline DeviceManager* Device();
    static inline GuideManager* Guide();
    static inline EffectManager* Effect();
    static inline Effect2dManager* Effect2d();

    // Shows a toast.
    static void Msg(const std::string& str);

  protected:
    void Awake() override;
};
