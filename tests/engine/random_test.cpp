#include "engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

// Stored replays and seeded runs were made with this sequence: a change of the arithmetic
// would replay every one of them otherwise.
TEST(RandomSource, EachSeedGivesTheSequenceSeededRunsWereMadeWith) {
    struct Case {
        std::uint64_t seed;
        std::uint64_t first, second;
        int range;  // Range(-3, 9)
        float value;
        float span;  // Range(-2.0f, 2.0f)
    };
    const Case cases[] = {
        {1u, 12966619160104079557u, 9600361134598540522u, 5, 0.391328603f, 0.788713694f},
        {5u, 5320248114040590185u, 11106458710588138716u, 3, 0.82155031f, 0.066855669f},
        {UINT64_MAX, 10328197420357168392u, 14156678507024973869u, 7, 0.747643352f, 0.268895149f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        RandomSource own(c.seed);
        Random::Seed(c.seed);
        EXPECT_EQ(own.Next(), c.first);
        EXPECT_EQ(own.Next(), c.second);
        EXPECT_EQ(own.Range(-3, 9), c.range);
        EXPECT_FLOAT_EQ(own.Value(), c.value);
        EXPECT_FLOAT_EQ(own.Range(-2.0f, 2.0f), c.span);
        // The game's source is the same sequence.
        EXPECT_EQ(Random::Next(), c.first);
        EXPECT_EQ(Random::Next(), c.second);
        EXPECT_EQ(Random::Range(-3, 9), c.range);
        EXPECT_FLOAT_EQ(Random::Value(), c.value);
        EXPECT_FLOAT_EQ(Random::Range(-2.0f, 2.0f), c.span);
    }
}

}  // namespace
}  // namespace engine
