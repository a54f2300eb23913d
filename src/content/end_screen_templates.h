#pragma once

#include "engine/scene_object.h"

namespace content {

// The end screen: nothing of its own over the decided fight; the result dialog follows.
void BuildEndView(engine::SceneObject& root);
// The win dialog: the reward dial with its swinging needle, the video button with the
// multiplied reward and the plain button with the single one, and the coin display.
void BuildWinDialog(engine::SceneObject& root);
// The fail dialog: what happened and the button to try again.
void BuildFailDialog(engine::SceneObject& root);

}  // namespace content
