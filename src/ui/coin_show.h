#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/text.h"
#include "framework/event_subscription.h"

// Shows the coin balance, counting to every new balance over about 60 frame ticks in equal
// whole steps.
class CoinShow : public engine::Component {
  public:
    float to = 0;
    float cur = 0;
    float space = 1;
    engine::Handle<engine::Text> Txt;

    // Listener of "RefreshCoin": starts a count from the shown value to the balance.
    void RefreshUI();

    // The step per tick for a count from `from` to `target`, a whole number away from zero.
    static float StepFor(float from, float target);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Listen();
    void ShowCurrent();

    bool started_ = false;
    EventSubscription refreshListener_;
};
