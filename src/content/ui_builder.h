#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/color.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/vec.h"

namespace content {

// Small helpers that keep the templates declarative: one line per element.
engine::RectTransform& Rect(engine::SceneObject& o, engine::Vec2 anchor, engine::Vec2 position,
                            engine::Vec2 size);
engine::RectTransform& Fill(engine::SceneObject& o);
engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name);
// An image of the picture at `sprite` ("UI/panel"); sliced when the picture has borders.
engine::Image& Picture(engine::SceneObject& o, const std::string& sprite);
engine::Text& Label(engine::SceneObject& o, const std::string& term, int fontSize,
                    engine::Color color = engine::Color::White());
// Where a scrolling grid of cells lies in its panel and what its cells are.
struct ScrollingGridLayout {
    engine::Vec2 insetLow;   // offset of the list's lower left corner from the panel's
    engine::Vec2 insetHigh;  // offset of its upper right corner (negative: inwards)
    engine::Vec2 cellSize;
    int columns = 1;
};
// A list "List" (with its "Content") that a finger dragged anywhere on it scrolls, its cells
// laid out in rows from the top; returns the content, where the cells go.
engine::SceneObject& ScrollingGrid(engine::SceneObject& panel, const ScrollingGridLayout& layout);
// A controller of that one clip, named after it, for an animator that plays it by name.
std::shared_ptr<engine::AnimatorController> OneClipController(engine::AnimationClip clip);

}  // namespace content
