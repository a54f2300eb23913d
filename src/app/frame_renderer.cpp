#include "app/frame_renderer.h"

#include "engine/render_device.h"
#include "engine/world.h"

namespace app {

void RenderFrame(engine::World& /*world*/, engine::RenderDevice& device) {
    device.Clear(BackgroundColor());
}

}  // namespace app
