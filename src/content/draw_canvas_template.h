#pragma once

#include "engine/scene_object.h"
#include "engine/world.h"

namespace content {

// One stroke of the drawing canvas: a line in its own frame.
inline constexpr const char* kDrawLineTemplate = "Drawing/Line";

// World units per line-frame unit (one icon pixel): the 512-pixel icon spans 5.12 units.
inline constexpr float kLineFrameScale = 0.01f;

void RegisterDrawCanvasTemplates(engine::World& world);
// The drawing canvas with its background, frame, icon, drawing plane, line parent, camera
// and guide, in the draw view's place.
engine::SceneObject& BuildDrawCanvas(engine::World& world);

}  // namespace content
