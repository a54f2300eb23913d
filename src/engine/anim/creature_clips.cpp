/*
 * Builds the creature clips as key tables and gathers them into one controller, either as a fresh
 * copy or as a shared instance. Tracks left empty, such as the scale in a walk, change nothing
 * when sampled. The looping clips end on the same values they begin with, so wrapping shows no
 * jump.
 */
#include "engine/anim/creature_clips.h"

namespace engine {
namespace {

AnimationClip Idle() {
    AnimationClip c{"Idle", 1.2f, true, {}, {}, {}};
    c.position.keys = {{0.0f, {0, 0, 0}}, {0.6f, {0, 0.04f, 0}}, {1.2f, {0, 0, 0}}};
    c.scale.keys = {{0.0f, {1, 1, 1}}, {0.6f, {0.99f, 1.03f, 0.99f}}, {1.2f, {1, 1, 1}}};
    return c;
}

// A walk: two hops per cycle, leaning by `lean` degrees (positive leans forward).
AnimationClip Walk(const char* name, float length, float lean) {
    AnimationClip c{name, length, true, {}, {}, {}};
    // At length 0.5, q is 0.125 s and the hops peak at 0.125 and 0.375 s.
    const float q = length / 4;
    c.position.keys = {{0, {0, 0, 0}},
                       {q, {0, 0.07f, 0}},
                       {2 * q, {0, 0, 0}},
                       {3 * q, {0, 0.07f, 0}},
                       {4 * q, {0, 0, 0}}};
    // A lean of 5 swings between 8 and 2 degrees, once per cycle against two hops.
    c.rotation.keys = {{0, {lean, 0, 0}},
                       {q, {lean * 1.6f, 0, 0}},
                       {2 * q, {lean, 0, 0}},
                       {3 * q, {lean * 0.4f, 0, 0}},
                       {4 * q, {lean, 0, 0}}};
    return c;
}

AnimationClip Attack() {
    AnimationClip c{"Atk", 0.5f, false, {}, {}, {}};
    c.position.keys = {{0.0f, {0, 0, 0}},
                       {0.12f, {0, 0.02f, -0.12f}},
                       {0.25f, {0, 0.05f, 0.5f}},
                       {0.5f, {0, 0, 0}}};
    c.rotation.keys = {
        {0.0f, {0, 0, 0}}, {0.12f, {-10, 0, 0}}, {0.25f, {14, 0, 0}}, {0.5f, {0, 0, 0}}};
    c.scale.keys = {{0.0f, {1, 1, 1}},
                    {0.12f, {1.04f, 0.94f, 1.04f}},
                    {0.25f, {0.97f, 1.05f, 0.97f}},
                    {0.5f, {1, 1, 1}}};
    return c;
}

AnimationClip Death() {
    AnimationClip c{"Death", 1.0f, false, {}, {}, {}};
    // The turn ends at 0.55 s and its last two keys hold -90, so only the sinking goes on until 1
    // s.
    c.rotation.keys = {
        {0.0f, {0, 0, 0}}, {0.1f, {8, 0, 0}}, {0.55f, {-90, 0, 0}}, {1.0f, {-90, 0, 0}}};
    c.position.keys = {{0.0f, {0, 0, 0}}, {0.55f, {0, 0.05f, 0}}, {1.0f, {0, -0.3f, 0}}};
    return c;
}

}  // namespace

AnimatorController CreatureClips() {
    return {"Creature",
            {Idle(), Walk("Forward", 0.5f, 5), Walk("Back", 0.6f, -5), Attack(), Death()}};
}

std::shared_ptr<const AnimatorController> SharedCreatureClips() {
    // Built on the first call; later calls share the same controller.
    static const std::shared_ptr<const AnimatorController> shared =
        std::make_shared<const AnimatorController>(CreatureClips());
    return shared;
}

}  // namespace engine
