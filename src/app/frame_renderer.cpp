/*
 * Paints one frame back to front on the given device, later calls covering earlier ones; the
 * caller still has to present it.
 */
#include "app/frame_renderer.h"

#include "app/sdk_overlay.h"
#include "engine/render/world_renderer.h"
#include "engine/render_device.h"
#include "engine/ui/ui_renderer.h"
#include "engine/world.h"

namespace app {

void RenderFrame(engine::World& world, engine::RenderDevice& device) {
    device.Clear(BackgroundColor());
    engine::RenderWorld(world, device);
    engine::RenderUi(world, device, world.services().fonts);
    RenderSdkOverlay(world, device);
}

}  // namespace app
