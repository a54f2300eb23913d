#pragma once

#include <functional>
#include <utility>

#include "game/showcase_switch.h"

// Turns the test switch on or off for one test and puts the previous source back.
class PldSwitch {
  public:
    explicit PldSwitch(bool on) : previous_(SetIsPldSource([on] { return on; })) {}
    ~PldSwitch() { SetIsPldSource(std::move(previous_)); }
    PldSwitch(const PldSwitch&) = delete;
    PldSwitch& operator=(const PldSwitch&) = delete;

  private:
    std::function<bool()> previous_;
};
