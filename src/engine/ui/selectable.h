#pragma once

#include <set>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

// Tints of a control's target graphic per state (multiplied into its colour).
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls: interactable flag, press and hover tracking per finger, and the
// colour tint of a target graphic (by default the graphic on the same object).
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { target_ = Handle<Graphic>(g); }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }

    // Some finger holds this control down.
    bool isPressed() const { return !pressedFingers_.empty(); }
    bool IsPressedBy(int finger) const { return pressedFingers_.contains(finger); }

    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    void OnPointerEnter(const PointerData& data) override;
    void OnPointerExit(const PointerData& data) override;

  protected:
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

  private:
    bool interactable_ = true;
    Handle<Graphic> target_;
    ColorBlock colors_;
    std::set<int> pressedFingers_;
    std::set<int> hoveringFingers_;
};

}  // namespace engine
