#pragma once

#include <memory>

#include "engine/anim/animation_clip.h"

namespace content {

// The five motions every creature's model node plays, in the node's frame (+z is the way
// the creature faces, +y up; the node stands on its feet at its origin). A positive x
// rotation leans the creature forward. Offsets are in the creature's own units.
//   "Idle"    1.6 s loop  a slow breath: a squash and stretch on the feet;
//   "Forward" 0.5 s loop  a hopping waddle, leaning into the walk;
//   "Back"    0.6 s loop  the same, leaning back, a little slower;
//   "Atk"     1.0 s       wind-up, a lunge that reaches the front at 0.5 s, recovery;
//   "Death"   2.0 s       a tip-over backwards, a sink and a fade; it holds its last pose.
engine::AnimatorController CreatureMotions();
// One shared copy for the animators of every creature.
std::shared_ptr<const engine::AnimatorController> SharedCreatureMotions();

}  // namespace content
