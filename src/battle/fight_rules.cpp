/*
 * Turns levels, gaps and random draws passed in by the caller into capped speeds, pushes, walk
 * distances, delays and a camera aim, keeping no state between calls, so equal arguments give
 * equal results.
 */
#include "battle/fight_rules.h"

#include <algorithm>

#include "game/creature_clip.h"

namespace FightRules {

float Speed(float basicSpeed, float speedLevel) {
    return std::min(basicSpeed + (speedLevel - 1) * 0.2f, 4.0f);
}

float KnockBack(float drawn, float attackLevel) {
    return std::min(drawn + (attackLevel - 1) * 0.6f, 6.0f);
}

bool InReach(float gap, float reach) {
    return gap <= reach;
}

float PlayerLimit(float toX, float playerDepth, std::span<const Body> enemies) {
    // Enemies are taken to stand to the player's right: each one's near edge, less half the
    // player's depth, caps toX. An enemy at 4 with depth 2 and a player of depth 1 give 4 - 1 -
    // 0.5 = 2.5.
    for (const Body& e : enemies)
        toX = std::min(toX, e.x - e.depth / 2 - playerDepth / 2);
    return toX;
}

bool OutsideArena(float x, float arenaRadius) {
    return x > arenaRadius || x < -arenaRadius;
}

EnemyWalk DecideEnemyWalk(float gap, float walkDrawn, float sideDraw, float x, float arenaRadius) {
    float a = walkDrawn;
    if (sideDraw < 0.75f) {
        // Stop short of the player; a gap under one ends the walk at once.
        if (a > gap)
            a = gap - 1;
        return {true, a};
    }
    // From x = 5 a draw of 3 would pass a radius of 7.5, so the walk becomes 7.5 - 0.5 - 5 = 2.
    if (x + a > arenaRadius)
        a = arenaRadius - 0.5f - x;
    return {false, a};
}

float AttackLandingDelay(float clipEnds, float now) {
    return std::max(0.0f, (clipEnds - now) * 0.5f);
}

float ClipHoldSeconds(const std::string& clip, float requested, int attackClipCount) {
    // The number of clips on the layer, not a duration: one clip gives one second.
    return clip == CreatureClip::Atk ? static_cast<float>(attackClipCount) : requested;
}

Vibration VibrationFor(const std::string& clip) {
    if (clip == CreatureClip::Atk)
        return Vibration::Short;
    if (clip == CreatureClip::Death)
        return Vibration::Long;
    return Vibration::None;
}

CameraAim CameraTarget(float playerX, std::span<const Body> enemies) {
    // Starting at 2 keeps the zoom at 2 / 6, about 0.33, or more, even with no enemies.
    float ahead = 2;
    float sumX = playerX;
    int count = 1;
    for (const Body& e : enemies) {
        ahead = std::max(ahead, e.x - playerX);
        sumX += e.x;
        ++count;
    }
    return {sumX / static_cast<float>(count), std::clamp(ahead / 6, 0.3f, 1.0f)};
}

}  // namespace FightRules
