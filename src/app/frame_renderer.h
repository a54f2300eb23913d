#pragma once

#include "engine/color.h"

namespace engine {
class World;
class RenderDevice;
}  // namespace engine

namespace app {

// Behind everything the world and the UI draw: warm paper.
inline engine::Color BackgroundColor() {
    return engine::Color::Hex(0xF3EADB);
}

// One frame's picture: the background, then the world, then the UI on top, and over it all
// what the desktop SDK simulation plays.
void RenderFrame(engine::World& world, engine::RenderDevice& device);

}  // namespace app
