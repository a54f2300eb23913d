#pragma once

namespace engine {

class World;
class RenderDevice;
class FontService;

// Draws every shown canvas of the world: canvases by sorting order, each depth-first in child
// order (later children on top), clipped to the viewports of scroll views and RectMasks.
// Call it at the render point, after the world is drawn.
void RenderUi(World& world, RenderDevice& device, FontService* fonts);

}  // namespace engine
