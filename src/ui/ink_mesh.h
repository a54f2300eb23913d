#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/vec.h"

// Lines for the UI's own meshes (the score card's outline, the sketchbook's drawings):
// quads for segments and round dots for ends and bends, so a thick line shows no notches.
void InkSegment(engine::UiMesh& mesh, engine::Vec2 a, engine::Vec2 b, float width,
                engine::Color color);
void InkDot(engine::UiMesh& mesh, engine::Vec2 at, float width, engine::Color color);
// Every stroke as a round-jointed line, its points scaled by `scale` about the origin.
void InkStrokes(engine::UiMesh& mesh, const std::vector<std::vector<engine::Vec2>>& strokes,
                float scale, float width, engine::Color color);
