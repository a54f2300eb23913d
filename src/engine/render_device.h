#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/color.h"
#include "engine/vec.h"

namespace engine {

// A rectangle in pixels: x, y of the top left corner (y down), width, height.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    friend bool operator==(Rect, Rect) = default;
};

// One corner of a triangle in output pixels (origin top left, y down), tinted, with its
// texture coordinate (0..1 over the whole texture).
struct Vertex2D {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// A picture the device can draw; made by the device it belongs to.
class Texture {
  public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// Draws textured triangles into the window (or an offscreen picture). Everything on screen,
// world and UI alike, reaches the screen through this.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // Size of the output in pixels.
    virtual Vec2 outputSize() const = 0;
    // A PNG file; nullptr with one log line when it cannot be read.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& path) = 0;
    // Straight (not premultiplied) RGBA pixels, row by row from the top.
    virtual std::shared_ptr<Texture> CreateTexture(int width, int height,
                                                   const std::uint8_t* rgba) = 0;

    virtual void Clear(Color color) = 0;
    // Triangles by index triples; texture nullptr draws flat colour. Alpha blended.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices,
                              std::span<const int> indices) = 0;
    // The part of a texture from uv0 (upper left) to uv1 (lower right) stretched over an
    // upright rectangle, tinted; uv1 left of (or above) uv0 mirrors the picture. nullptr
    // fills with the tint. Devices that can copy rectangles override this; the fallback is
    // two triangles.
    virtual void DrawImage(const Texture* texture, Rect dst, Vec2 uv0, Vec2 uv1, Color tint);
    // An upright rectangle of flat colour, alpha blended.
    virtual void FillRect(Rect rect, Color color) { DrawImage(nullptr, rect, {}, {}, color); }
    // Limits drawing to a rectangle (nullopt: the whole output).
    virtual void SetClipRect(std::optional<Rect> clip) = 0;
    virtual void Present() = 0;
    // Writes what was drawn since the last Clear as a PNG; false with a log line on failure.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
};

}  // namespace engine
