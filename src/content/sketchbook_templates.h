#pragma once

#include "engine/world.h"

namespace content {

// One frame of the sketchbook's grid.
inline constexpr const char* kSketchbookCell = "UI/Common/SketchbookCell";

// The sketchbook dialog (a scrolling grid of frames and the stars collected), its page of one
// drawing shown large, and the frame they are made of.
void RegisterSketchbookTemplates(engine::World& world);

}  // namespace content
