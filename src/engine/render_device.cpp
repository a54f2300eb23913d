/*
 * Supplies the device's shared parts: unique ids, the game area within the output, and images
 * expressed as geometry. The area is worked out from the current output size on each call, so
 * nothing here goes stale after a resize.
 */
#include "engine/render_device.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "engine/letterbox.h"

namespace engine {

std::uint64_t RenderDevice::NextId() {
    // Atomic, so concurrent callers get different ids; counting starts at 1.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Rect RenderDevice::gameRect() const {
    const Vec2 size = outputSize();
    if (framing_ == Framing::Letterbox)
        return GameRect(size);
    // Negative output sizes become zero, giving an empty rectangle.
    return {0, 0, std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

Vec2 RenderDevice::gameSize() const {
    const Rect r = gameRect();
    return {r.w, r.h};
}

void RenderDevice::DrawImage(const Texture* texture, Rect dst, Vec2 uv0, Vec2 uv1, Color tint) {
    // Corners from the upper left, clockwise on screen.
    const std::array<Vertex2D, 4> v{
        Vertex2D{{dst.x, dst.y}, tint, uv0},
        Vertex2D{{dst.x + dst.w, dst.y}, tint, {uv1.x, uv0.y}},
        Vertex2D{{dst.x + dst.w, dst.y + dst.h}, tint, uv1},
        Vertex2D{{dst.x, dst.y + dst.h}, tint, {uv0.x, uv1.y}},
    };
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 2, 3, 0};
    DrawGeometry(texture, v, kIndices);
}

}  // namespace engine
