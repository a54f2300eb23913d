#pragma once

#include <string>
#include <vector>

#include "framework/event_subscription.h"

// Listens to zero-argument events for the length of a test and records their order.
// The bus is process-wide, so the probe takes itself off again when it goes.
class EventProbe {
  public:
    EventProbe(std::vector<std::string>& journal, std::string name)
        : journal_(journal),
          name_(std::move(name)),
          listener_(name_, EventCallBack<>::Of(this, &EventProbe::Hit)) {}
    EventProbe(const EventProbe&) = delete;
    EventProbe& operator=(const EventProbe&) = delete;

    int count = 0;
    std::function<void()> onHit;

  private:
    void Hit() {
        ++count;
        journal_.push_back(name_);
        if (onHit)
            onHit();
    }
    std::vector<std::string>& journal_;
    std::string name_;
    EventSubscription listener_;
};
