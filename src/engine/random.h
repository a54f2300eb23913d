#pragma once

#include <array>
#include <cstdint>

#include "engine/vec.h"

namespace engine {

// A seeded random sequence of its own. The arithmetic is our own (not the standard
// distributions) so the sequence is the same with every standard library.
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = 1);

    std::uint64_t seed() const { return seed_; }

    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    // Float in [0, 1], both ends included.
    float Value();
    // A point inside the unit circle (uniform over its area).
    Vec2 InsideUnitCircle();
    // Raw 64 random bits.
    std::uint64_t Next();

    // The same seed and the same draws since.
    bool operator==(const RandomSource&) const = default;

  private:
    std::uint64_t seed_;
    std::array<std::uint64_t, 4> s_;
};

// The one random source of the game. Every random call of the game goes through it, so that
// a run started with the same seed replays exactly; whatever else draws (a bot at the input)
// keeps a RandomSource of its own, and so never shifts the game's draws.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t seed();

    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float Value();
    static Vec2 InsideUnitCircle();
    static std::uint64_t Next();

    // The game's source itself, to compare or copy.
    static const RandomSource& Shared();
};

}  // namespace engine
