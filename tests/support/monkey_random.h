#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The random source of the test tools that play the game from outside (the monkey, the SDK
// answer fuzzer). It is kept apart from the game's own source on purpose: the game must draw
// the same numbers whether its input comes from a tool or from a replay of what the tool
// sent, or the replay would not reproduce the run. SplitMix64: small, and the same sequence
// with every standard library.
class MonkeyRandom {
  public:
    explicit MonkeyRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [0, n); 0 when n is 0.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
    int Between(int min, int maxInclusive) {
        return min + static_cast<int>(Below(static_cast<std::size_t>(maxInclusive - min + 1)));
    }
    // A number in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    float Range(float min, float max) { return min + static_cast<float>(Unit()) * (max - min); }
    bool Chance(double p) { return Unit() < p; }
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(items.size())];
    }

  private:
    std::uint64_t state_;
};
