/*
 * Chooses the screen size from a world's render device, falling back to a fixed reference size.
 */
#include "engine/render/screen.h"

#include "engine/render_device.h"
#include "engine/world.h"

namespace engine {

Vec2 ScreenSize(const World& world) {
    if (const RenderDevice* device = world.services().renderer) {
        const Vec2 size = device->gameSize();
        // Both sides must be positive, so 0 x 600 also falls back.
        if (size.x > 0 && size.y > 0)
            return size;
    }
    return kReferenceScreenSize;
}

Vec2 ScreenSize() {
    return World::HasCurrent() ? ScreenSize(World::Current()) : kReferenceScreenSize;
}

}  // namespace engine
