#pragma once

#include "engine/component.h"
#include "engine/reference_screen.h"
#include "engine/vec.h"

namespace engine {

// Scales a canvas with the screen size: the reference resolution fits the screen, blending
// between matching its width (0) and its height (1) in logarithmic space, so a screen twice
// as wide and half as tall as the reference keeps scale 1 at match 0.5.
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    float ScaleFor(Vec2 screenSize) const;

  private:
    Vec2 referenceResolution_ = kReferenceScreenSize;
    float match_ = 0.5f;
};

}  // namespace engine
