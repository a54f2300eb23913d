#pragma once

#include "engine/render_device.h"

namespace engine {

class World;

// Draws the world through every shown, enabled camera, lowest camera depth first. Each
// camera fills its background (when it has one), then draws the visible renderers on a
// layer of its culling mask, back to front: by view depth of their sort points (to the
// millimetre, so things on one plane tie), then by sortingOrder, then in scene order.
// Triangles are cut at the near plane, and at a guard band a few screens wide around the
// view so no projected corner runs off to a huge coordinate; what lies behind the camera or
// wholly beyond the far plane is not drawn.
void RenderWorld(World& world, RenderDevice& device);

}  // namespace engine
