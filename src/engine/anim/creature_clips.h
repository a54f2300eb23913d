#pragma once

#include <memory>

#include "engine/anim/animation_clip.h"

namespace engine {

// The default motions of a creature's model node, in the node's frame (+z is the way the
// creature faces, +y up), as plain key data that a caller may copy and tune:
//   "Idle"    1.2 s loop   a gentle bob with a slight breath in the height;
//   "Forward" 0.5 s loop   a waddle: small hops, leaning into the walk;
//   "Back"    0.6 s loop   the same leaning back, a little slower;
//   "Atk"     0.5 s        a short wind-up, a lunge forward and back;
//   "Death"   1.0 s        a tip-over backwards, then a sink; it holds its last pose.
// Offsets are in the node's parent units (a creature placed at scale 2 lunges 1 world unit).
AnimatorController CreatureClips();
// One shared copy of CreatureClips() for the animators of every creature.
std::shared_ptr<const AnimatorController> SharedCreatureClips();

}  // namespace engine
