#pragma once

#include <memory>

#include "engine/anim/animation_clip.h"

// Key data for the animator's tests: five motions of a model node (+z forward, +y up),
//   "Idle"    1.2 s loop   a gentle bob with a slight breath in the height;
//   "Forward" 0.5 s loop   small hops, leaning into the walk;
//   "Back"    0.6 s loop   the same leaning back, a little slower;
//   "Atk"     0.5 s        a short wind-up, a lunge forward and back;
//   "Death"   1.0 s        a tip-over backwards, then a sink; it holds its last pose.
namespace sample_clips {

inline engine::AnimationClip Idle() {
    engine::AnimationClip c{"Idle", 1.2f, true, {}, {}, {}};
    c.position.keys = {{0.0f, {0, 0, 0}}, {0.6f, {0, 0.04f, 0}}, {1.2f, {0, 0, 0}}};
    c.scale.keys = {{0.0f, {1, 1, 1}}, {0.6f, {0.99f, 1.03f, 0.99f}}, {1.2f, {1, 1, 1}}};
    return c;
}

// A walk: two hops per cycle, leaning by `lean` degrees (positive leans forward).
inline engine::AnimationClip Walk(const char* name, float length, float lean) {
    engine::AnimationClip c{name, length, true, {}, {}, {}};
    const float q = length / 4;
    c.position.keys = {{0, {0, 0, 0}},
                       {q, {0, 0.07f, 0}},
                       {2 * q, {0, 0, 0}},
                       {3 * q, {0, 0.07f, 0}},
                       {4 * q, {0, 0, 0}}};
    c.rotation.keys = {{0, {lean, 0, 0}},
                       {q, {lean * 1.6f, 0, 0}},
                       {2 * q, {lean, 0, 0}},
                       {3 * q, {lean * 0.4f, 0, 0}},
                       {4 * q, {lean, 0, 0}}};
    return c;
}

inline engine::AnimationClip Attack() {
    engine::AnimationClip c{"Atk", 0.5f, false, {}, {}, {}};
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

inline engine::AnimationClip Death() {
    engine::AnimationClip c{"Death", 1.0f, false, {}, {}, {}};
    c.rotation.keys = {
        {0.0f, {0, 0, 0}}, {0.1f, {8, 0, 0}}, {0.55f, {-90, 0, 0}}, {1.0f, {-90, 0, 0}}};
    c.position.keys = {{0.0f, {0, 0, 0}}, {0.55f, {0, 0.05f, 0}}, {1.0f, {0, -0.3f, 0}}};
    return c;
}

inline engine::AnimatorController SampleClips() {
    return {"Sample",
            {Idle(), Walk("Forward", 0.5f, 5), Walk("Back", 0.6f, -5), Attack(), Death()}};
}

inline std::shared_ptr<const engine::AnimatorController> SharedSampleClips() {
    static const std::shared_ptr<const engine::AnimatorController> shared =
        std::make_shared<const engine::AnimatorController>(SampleClips());
    return shared;
}

}  // namespace sample_clips
