#pragma once

#include <span>
#include <string>

// The fight's numbers as plain functions of their inputs, so that each rule can be read and
// tested without a world; the creature and the stage feed them the state and the random
// draws they have made, in the order they make them.
namespace FightRules {

// A creature's body along x, for the rules that measure between creatures. A dead one counts
// like any other: it still stands where it fell until the stage clears it.
struct Body {
    float x = 0;
    float depth = 0;
};

// Walking speed: the creature's base plus 0.2 per speed upgrade above the first, at most 4.
float Speed(float basicSpeed, float speedLevel);
// Knock-back: a distance drawn from the attacker's range plus 0.6 per attack upgrade above the
// first, at most 6.
float KnockBack(float drawn, float attackLevel);

// An attack reaches a body whose gap is at most the attacker's reach, touching included.
bool InReach(float gap, float reach);
// The furthest x the player's creature may walk to: never into or past an enemy, a dead one
// included, since its body still stands there.
float PlayerLimit(float toX, float playerDepth, std::span<const Body> enemies);
// A creature whose target lies beyond the arena's radius on either side falls and dies.
bool OutsideArena(float x, float arenaRadius);

// Where an enemy walks when its decision is due and the player is out of reach (it attacks
// when in reach).
struct EnemyWalk {
    // Towards the player (forward) or away from it.
    bool forward = false;
    float distance = 0;
};
// Forward on three draws in four (`sideDraw` below 0.75), `walkDrawn` but stopping short of the
// player at `gap`; otherwise back, stopping short of the arena's edge.
EnemyWalk DecideEnemyWalk(float gap, float walkDrawn, float sideDraw, float x, float arenaRadius);

// An attack lands halfway through its clip: `clipEnds` is when the attack clip may be left.
float AttackLandingDelay(float clipEnds, float now);
// How long a clip holds before the next may replace it: an attack holds one second per clip on
// its layer (one when there is no animator), any other clip `requested`.
float ClipHoldSeconds(const std::string& clip, float requested, int attackClipCount);

enum class Vibration { None, Short, Long };
// The device buzzes briefly as an attack starts and long as a creature dies.
Vibration VibrationFor(const std::string& clip);

// Where the camera heads: over the mean x of the player's creature and every enemy still on
// the stage (the fallen ones too), zoomed out as the furthest enemy leaves the player's side.
struct CameraAim {
    float meanX = 0;
    // 0.3 (close) to 1 (the furthest enemy six or more ahead).
    float zoom = 0;
};
CameraAim CameraTarget(float playerX, std::span<const Body> enemies);

}  // namespace FightRules
