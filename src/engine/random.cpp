/*
 * Produces repeatable random numbers from a 64-bit seed. The seed is spread over four state words,
 * Next steps them, and the other draws are derived from Next. Random forwards to one shared
 * source, so the order and number of draws decide what later calls get. Nothing here locks that
 * source.
 */
#include "engine/random.h"

#include <cmath>

namespace engine {
namespace {

// splitmix64 seeds xoshiro256**: small, fast and well tested.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must stay within 1 to 63, as a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Until Random::Seed is called, the source runs on the default seed, 1.
RandomSource& Current() {
    static RandomSource source;
    return source;
}

}  // namespace

RandomSource::RandomSource(std::uint64_t seed) : seed_(seed), s_{} {
    std::uint64_t x = seed;
    // SplitMix advances x on each call, so the four words differ and the state cannot be all zero,
    // from which Next would never leave zero.
    for (auto& v : s_)
        v = SplitMix(x);
}

std::uint64_t RandomSource::Next() {
    auto& s = s_;
    // The result and t need s[1] as it was before the steps below change it. Reordering any of
    // them changes the sequence for every seed.
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int RandomSource::Range(int min, int maxExclusive) {
    // An empty range returns without a draw, so it does not advance the sequence.
    if (maxExclusive <= min)
        return min;
    // The difference is taken in 64 bits because it can exceed an int: -2000000000 to 2000000000
    // spans 4000000000.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // The limit is a multiple of span. For a span of 6 the top four 64-bit values are drawn again,
    // as they would favour the remainders 0 to 3.
    std::uint64_t r = Next();
    while (r >= limit)
        r = Next();
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float RandomSource::Value() {
    // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    const auto bits = static_cast<std::uint32_t>(Next() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float RandomSource::Range(float min, float max) {
    // This draws even when min equals max. Integer arguments pick the other overload: Range(0, 1)
    // is always 0.
    return min + (max - min) * Value();
}

Vec2 RandomSource::InsideUnitCircle() {
    const double angle = static_cast<double>(Value()) * 2.0 * 3.14159265358979323846;
    // Area grows with the square of the radius, so the root evens out the density: a draw of 0.25
    // gives radius 0.5, which encloses a quarter of the circle. The angle is drawn first, and
    // swapping the two would change replays.
    const double radius = std::sqrt(static_cast<double>(Value()));
    return {static_cast<float>(radius * std::cos(angle)),
            static_cast<float>(radius * std::sin(angle))};
}

void Random::Seed(std::uint64_t seed) {
    Current() = RandomSource(seed);
}

std::uint64_t Random::seed() {
    return Current().seed();
}

int Random::Range(int min, int maxExclusive) {
    return Current().Range(min, maxExclusive);
}

float Random::Range(float min, float max) {
    return Current().Range(min, max);
}

float Random::Value() {
    return Current().Value();
}

Vec2 Random::InsideUnitCircle() {
    return Current().InsideUnitCircle();
}

std::uint64_t Random::Next() {
    return Current().Next();
}

const RandomSource& Random::Shared() {
    return Current();
}

}  // namespace engine
