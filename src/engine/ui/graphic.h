#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/vec.h"

namespace engine {

class RectTransform;
class UiPainter;

// Base of everything the UI draws. A shown, enabled graphic with raycastTarget takes pointer
// events inside its rectangle, subject to IsRaycastLocationValid.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // A multiplier set by controls (button tint); the drawn colour is color * tint.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    Color drawColor() const { return color_ * tint_; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);
    // Asked after the rectangle test: false lets the pointer through to what lies beneath.
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const;

    // The RectTransform on the same object, or nullptr.
    RectTransform* rectTransform() const;
    // Draws in the graphic's local units.
    virtual void Paint(const UiPainter& painter) const = 0;

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
