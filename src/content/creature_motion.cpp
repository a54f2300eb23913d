/*
 * Builds the keyframed clips that move a creature's model node by offsets, rotations and scales
 * over time in seconds. One private function makes each kind of clip, with both walks coming from
 * the same one. CreatureMotions gathers the clips into a controller, and SharedCreatureMotions
 * does that once and hands out the same read-only copy.
 */
#include "content/creature_motion.h"

namespace content {
namespace {

using engine::AnimationClip;

AnimationClip Idle() {
    AnimationClip c{"Idle", 1.6f, true, {}, {}, {}, {}};
    c.scale.keys = {{0.0f, {1, 1, 1}}, {0.8f, {0.97f, 1.045f, 0.97f}}, {1.6f, {1, 1, 1}}};
    return c;
}

// Two hops a cycle: up and leaning on the way, squashed on each landing.
AnimationClip Walk(const char* name, float length, float lean) {
    AnimationClip c{name, length, true, {}, {}, {}, {}};
    // Keys fall on quarters of the cycle: for length 0.5, q is 0.125, so the feet land at 0, 0.25
    // and 0.5 and the tops are at 0.125 and 0.375.
    const float q = length / 4;
    c.position.keys = {{0, {0, 0, 0}},
                       {q, {0, 0.09f, 0}},
                       {2 * q, {0, 0, 0}},
                       {3 * q, {0, 0.09f, 0}},
                       {4 * q, {0, 0, 0}}};
    // The lean swings unevenly over the two hops: 7 gives 7, 12.6, 7, 2.1, 7. Equal first and last
    // keys let the loop wrap without a jump.
    c.rotation.keys = {{0, {lean, 0, 0}},
                       {q, {lean * 1.8f, 0, 0}},
                       {2 * q, {lean, 0, 0}},
                       {3 * q, {lean * 0.3f, 0, 0}},
                       {4 * q, {lean, 0, 0}}};
    c.scale.keys = {{0, {1.05f, 0.94f, 1.05f}},
                    {q, {0.97f, 1.04f, 0.97f}},
                    {2 * q, {1.05f, 0.94f, 1.05f}},
                    {3 * q, {0.97f, 1.04f, 0.97f}},
                    {4 * q, {1.05f, 0.94f, 1.05f}}};
    return c;
}

// The hit lands half-way through the clip, so the lunge is at its front then.
AnimationClip Attack() {
    AnimationClip c{"Atk", 1.0f, false, {}, {}, {}, {}};
    c.position.keys = {{0.0f, {0, 0, 0}},         {0.3f, {0, 0.03f, -0.2f}},
                       {0.45f, {0, 0.1f, 0.45f}}, {0.5f, {0, 0.05f, 0.6f}},
                       {0.62f, {0, 0, 0.55f}},    {1.0f, {0, 0, 0}}};
    c.rotation.keys = {{0.0f, {0, 0, 0}},
                       {0.3f, {-14, 0, 0}},
                       {0.5f, {18, 0, 0}},
                       {0.62f, {14, 0, 0}},
                       {1.0f, {0, 0, 0}}};
    c.scale.keys = {{0.0f, {1, 1, 1}},
                    {0.3f, {1.08f, 0.9f, 1.08f}},
                    {0.5f, {0.94f, 1.08f, 0.94f}},
                    {0.62f, {1, 1, 1}},
                    {1.0f, {1, 1, 1}}};
    return c;
}

AnimationClip Death() {
    AnimationClip c{"Death", 2.0f, false, {}, {}, {}, {}};
    // The tip-over is done by 0.6 s; the equal last keys hold it while the position below keeps
    // sinking.
    c.rotation.keys = {
        {0.0f, {0, 0, 0}}, {0.12f, {10, 0, 0}}, {0.6f, {-95, 0, 0}}, {2.0f, {-95, 0, 0}}};
    c.position.keys = {
        {0.0f, {0, 0, 0}}, {0.2f, {0, 0.25f, 0}}, {0.6f, {0, 0.05f, 0}}, {2.0f, {0, -0.6f, 0}}};
    return c;
}

}  // namespace

engine::AnimatorController CreatureMotions() {
    return {"Creature",
            {Idle(), Walk("Forward", 0.5f, 7), Walk("Back", 0.6f, -7), Attack(), Death()}};
}

std::shared_ptr<const engine::AnimatorController> SharedCreatureMotions() {
    // Built on the first call only; const, because every holder sees the same object.
    static const std::shared_ptr<const engine::AnimatorController> shared =
        std::make_shared<const engine::AnimatorController>(CreatureMotions());
    return shared;
}

}  // namespace content
