#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/vec.h"

namespace engine {

// What a clip does to a node at one moment, relative to the node's rest pose: the position
// and the rotation (Euler degrees) are added, the scale and the tint multiply.
struct ClipPose {
    Vec3 position;
    Vec3 rotation;
    Vec3 scale = Vec3::One();
    Color tint = Color::White();
};

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    Vec3 value;
};

// Keys in time order; between two keys the value eases in and out, so a clip made of a few
// keys moves smoothly. Before the first key it holds the first, after the last the last.
struct ClipTrack {
    std::vector<Keyframe> keys;

    bool empty() const { return keys.empty(); }
    Vec3 Sample(float seconds, Vec3 whenEmpty) const;
};

struct ColorKeyframe {
    float time = 0;  // seconds from the clip's start
    Color value = Color::White();
};

// A tint over time, with the same easing and holding as ClipTrack; white when empty.
struct ColorTrack {
    std::vector<ColorKeyframe> keys;

    bool empty() const { return keys.empty(); }
    Color Sample(float seconds) const;
};

// A named motion over a length of time, made of key tracks; looping or holding its last
// pose at the end.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    ClipTrack position;
    ClipTrack rotation;
    ClipTrack scale;
    // Last and with an initializer, so clips written as {name, length, loop, position,
    // rotation, scale} still build without a warning.
    ColorTrack color = {};

    // The pose at a time since the start: wrapped over the length when looping, otherwise
    // held at the end.
    ClipPose Sample(float seconds) const;
};

// The clips one animator can play.
struct AnimatorController {
    std::string name;
    std::vector<AnimationClip> clips;

    // The clip of that name, or nullptr.
    const AnimationClip* Find(std::string_view clipName) const;
};

}  // namespace engine
