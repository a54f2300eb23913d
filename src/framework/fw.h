#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "framework/event_manager.h"

class AudioManager;
class DeviceManager;

// The framework root: kept for the whole run, it gives static access to the managers.
// The event bus's operations are reachable through it as well.
class Fw : public engine::Component, public EventManager {
  public:
    static inline engine::Handle<Fw> I;

    static AudioManager* Audio();
    static DeviceManager* Device();

  protected:
    void Awake() override;
};
