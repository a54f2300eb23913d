#pragma once

namespace engine {
class RenderDevice;
class World;
}  // namespace engine

namespace app {

// Over the last picture of a paused game: a dim veil, "Paused" and how to go on, in the
// player's language.
void RenderPauseVeil(const engine::World& world, engine::RenderDevice& device);

}  // namespace app
