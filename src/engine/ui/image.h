#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

// A sprite (or a flat colour without one) stretched over the rectangle. Sliced keeps the
// sprite's borders at their size and stretches the middle; Filled shows the left part of the
// sprite, `fillAmount` of its width.
class Image : public Graphic {
  public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Canvas units of the sprite at its own resolution (pixels at 100 pixels per unit).
    Vec2 nativeSize() const;
    // Sizes the rectangle to the sprite: collapses the anchors to anchorMin and sets sizeDelta.
    void SetNativeSize();

    void Paint(const UiPainter& painter) const override;

    // Pure geometry, exposed for tests: where the quad of a simple or filled image goes.
    static UiRect FitAspect(UiRect area, Vec2 contentSize);

  private:
    // One run of a nine-slice grid along an axis: local units and texture coordinates.
    struct Span {
        float from = 0;
        float to = 0;
        float uvFrom = 0;
        float uvTo = 0;
    };
    // The three runs of a grid axis without empty ones, neighbours of one scale merged.
    static std::vector<Span> Spans(const std::array<float, 4>& at, const std::array<float, 4>& uv);

    void PaintSliced(const UiPainter& painter, UiRect r) const;
    void PaintCells(const UiPainter& painter, const Texture* texture,
                    const std::vector<Span>& columns, const std::vector<Span>& rows) const;

    std::shared_ptr<const Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace engine
