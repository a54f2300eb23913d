#pragma once

#include <cstdint>

#include "engine/vec.h"

namespace engine {

// The one random source of the game. Every random call goes through it, so that a run
// started with the same seed replays exactly. The arithmetic is our own (not the
// standard distributions) so the sequence is the same with every standard library.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t seed();

    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();
    // A point inside the unit circle (uniform over its area).
    static Vec2 InsideUnitCircle();
    // Raw 64 random bits.
    static std::uint64_t Next();
};

}  // namespace engine
