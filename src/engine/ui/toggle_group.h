#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

class Toggle;

// At most one of its toggles is on. Without allowSwitchOff, clicking the toggle that is on
// keeps it on; turning it off from code is still allowed (so a list can show no choice).
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const;
    // The first toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    std::vector<Toggle*> toggles() const;

  private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(const Toggle& t);
    // Turns every other toggle off.
    void NotifyToggleOn(const Toggle& on, bool notify);

    std::vector<Handle<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
