#pragma once

#include "engine/scene_object.h"

namespace content {

// The tutorial manager "GuideManager" under the framework root, with its full-screen mask
// (hidden until played) and the mask's hole "TargetArea".
engine::SceneObject& BuildGuideManager(engine::SceneObject& root);

}  // namespace content
