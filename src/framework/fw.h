#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "framework/event_manager.h"

#include <string>

class AudioManager;
class DeviceManager;
class DialogManager;
class MessageManager;
class ViewManager;

// The framework root: kept for the whole run, it gives static access to the managers.
// The event bus's operations are reachable through it as well.
class Fw : public engine::Component, public EventManager {
  public:
    static inline engine::Handle<Fw> I;

    static ViewManager* View();
    static DialogManager* Dialog();
    static AudioManager* Audio();
    static MessageManager* Message();
    static DeviceManager* Device();

    // Shows a toast.
    static void Msg(const std::string& str);

  protected:
    void Awake() override;
};
