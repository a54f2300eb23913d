/*
 * Turns key tracks into a pose for one moment. The clip first maps the time into its length, then
 * samples its tracks at that same time; an empty track yields a neutral value (zero offset, unit
 * scale or white), so it leaves the node as it is.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Both kinds of track: hold before the first key and after the last, ease in and out between.
template <class Key>
auto SampleKeys(const std::vector<Key>& keys, float seconds) {
    // Needs at least one key. These two holds also guarantee that the search below finds a key
    // with another before it.
    if (seconds <= keys.front().time)
        return keys.front().value;
    if (seconds >= keys.back().time)
        return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0 ? (seconds - a.time) / span : 1.0f;
    // Smoothstep: a quarter of the way gives 0.0625 * 2.5 = 0.156, and the speed is zero at each
    // key.
    const float eased = t * t * (3.0f - 2.0f * t);
    return Lerp(a.value, b.value, eased);
}

}  // namespace

Vec3 ClipTrack::Sample(float seconds, Vec3 whenEmpty) const {
    return keys.empty() ? whenEmpty : SampleKeys(keys, seconds);
}

Color ColorTrack::Sample(float seconds) const {
    return keys.empty() ? Color::White() : SampleKeys(keys, seconds);
}

ClipPose AnimationClip::Sample(float seconds) const {
    float t = std::max(0.0f, seconds);
    if (length > 0) {
        // At 2.7 s a looping 1.2 s clip samples 0.3 s.
        t = loop ? std::fmod(t, length) : std::min(t, length);
    } else {
        // A zero length would make fmod return NaN.
        t = 0;
    }
    return {position.Sample(t, {}), rotation.Sample(t, {}), scale.Sample(t, Vec3::One()),
            color.Sample(t)};
}

const AnimationClip* AnimatorController::Find(std::string_view clipName) const {
    for (const AnimationClip& clip : clips) {
        if (clip.name == clipName)
            return &clip;
    }
    return nullptr;
}

}  // namespace engine
