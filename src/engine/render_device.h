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

// One corner of a triangle in game pixels (origin at the game rectangle's top left, y down),
// tinted, with its texture coordinate (0..1 over the whole texture).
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

// How the game's picture sits in a device's output.
enum class Framing {
    Letterbox,  // the portrait reference shape, as large as fits, centred (the game's screens)
    Whole,      // the whole output, whatever its shape (plain pictures)
};

// Draws textured triangles into the window (or an offscreen picture). Everything on screen,
// world and UI alike, reaches the screen through this.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // Size of the output in pixels.
    virtual Vec2 outputSize() const = 0;
    // Where the game's picture lies in the output: letterboxed (GameRect), the largest
    // centred rectangle of the portrait reference shape, whose margins keep the clear colour;
    // or the whole output. Draw coordinates, clip rectangles, cameras and the UI are all
    // relative to its upper left corner.
    Rect gameRect() const;
    // Its size: the screen the game sees.
    Vec2 gameSize() const;
    Framing framing() const { return framing_; }
    void SetFraming(Framing framing) { framing_ = framing; }
    // A PNG file; nullptr with one log line when it cannot be read.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& path) = 0;
    // Straight (not premultiplied) RGBA pixels, row by row from the top.
    virtual std::shared_ptr<Texture> CreateTexture(int width, int height,
                                                   const std::uint8_t* rgba) = 0;

    // Fills the whole output, margins too.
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
    // Limits drawing to a rectangle (nullopt: the whole game rectangle).
    virtual void SetClipRect(std::optional<Rect> clip) = 0;
    virtual void Present() = 0;
    // Writes what was drawn since the last Clear as a PNG; false with a log line on failure.
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;

    // Kept layers: pictures as large as the game rectangle that the game draws into once and
    // shows every frame (a drawing's ink). nullptr when the device keeps none; the world is
    // then drawn as it is every frame. A new layer is see-through.
    virtual std::shared_ptr<Texture> CreateLayer() { return nullptr; }
    // Makes a layer see-through again.
    virtual void ClearLayer(const Texture& /*layer*/) {}
    // Triangles of flat colour into a layer, in game pixels, unclipped; opaque ones replace
    // what is there. Done before the frame's draws are shown.
    virtual void DrawIntoLayer(const Texture& /*layer*/, std::span<const Vertex2D> /*vertices*/,
                               std::span<const int> /*indices*/) {}
    // The layer's pixels in `area` (whole game pixels) onto the frame at the same place,
    // alpha blended and clipped like any draw.
    virtual void DrawLayer(const Texture& /*layer*/, Rect /*area*/) {}
    // What the world renderer keeps between frames for this device (its layers): it lives and
    // dies with the device.
    struct KeptState {
        virtual ~KeptState() = default;
    };
    std::unique_ptr<KeptState>& keptState() { return kept_; }

    // A number no other device of this run has (0 is none's): what is kept for a device
    // elsewhere is known by it, since a new device may take a freed one's address.
    std::uint64_t id() const { return id_; }

  private:
    static std::uint64_t NextId();

    Framing framing_ = Framing::Letterbox;
    std::unique_ptr<KeptState> kept_;
    std::uint64_t id_ = NextId();
};

}  // namespace engine
