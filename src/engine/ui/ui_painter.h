#pragma once

#include <span>

#include "engine/color.h"
#include "engine/mat4.h"
#include "engine/render_device.h"
#include "engine/ui/ui_rect.h"
#include "engine/vec.h"

namespace engine {

class Canvas;
class FontService;

// What a graphic needs to draw itself: the device, the fonts, and the mapping from its local
// units to output pixels.
class UiPainter {
  public:
    UiPainter(RenderDevice& device, FontService* fonts, const Canvas& canvas,
              const Mat4& localToCanvas);

    RenderDevice& device() const { return device_; }
    FontService* fonts() const { return fonts_; }
    // Unrotated graphics land on whole pixels: crisp edges and text, and no cracks between
    // neighbouring triangles in the software rasterizer.
    bool snapsToPixels() const { return snap_; }
    // Output pixels per canvas unit.
    float scale() const { return scale_; }
    Vec2 ToScreen(Vec2 local) const;

    // A quad over a local rectangle; uv0 is the texture point at its upper left corner, uv1 at
    // its lower right (0..1, y down).
    void Quad(const Texture* texture, UiRect local, Vec2 uv0, Vec2 uv1, Color color) const;
    // Triangles with positions in local units.
    void Triangles(const Texture* texture, std::span<const Vec2> positions,
                   std::span<const Color> colors, std::span<const int> indices) const;

    // Textured triangles in one draw (shared edges leave no cracks between them).
    void TexturedTriangles(const Texture* texture, std::span<const Vec2> positions,
                           std::span<const Vec2> uvs, Color color,
                           std::span<const int> indices) const;

  private:
    RenderDevice& device_;
    FontService* fonts_;
    Mat4 localToCanvas_;
    Vec2 screenCentre_;
    float scale_;
    bool snap_;
};

}  // namespace engine
