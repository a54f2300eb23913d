/*
 * Checks StringUtil::RandomOrder for its length, the characters it uses and lengths of zero or
 * less.
 */
#include "framework/string_util.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/random.h"

namespace {

TEST(StringUtilTest, RandomOrderUsesTheWholeAlphabetAndNothingElse) {
    engine::Random::Seed(21);
    const std::string order = StringUtil::RandomOrder(32);
    EXPECT_EQ(order.size(), 32u);
    std::set<char> seen;
    // Makes 3200 draws from 62 characters, about 52 for each, so a missing one points to a range
    // error.
    for (int i = 0; i < 100; ++i) {
        for (const char c : StringUtil::RandomOrder(32))
            seen.insert(c);
    }
    EXPECT_EQ(seen, std::set<char>(StringUtil::alphabet.begin(), StringUtil::alphabet.end()));
    EXPECT_EQ(StringUtil::alphabet.size(), 62u);
}

TEST(StringUtilTest, RandomOrderOfNoLengthIsEmpty) {
    EXPECT_EQ(StringUtil::RandomOrder(0), "");
    EXPECT_EQ(StringUtil::RandomOrder(-4), "");
}

}  // namespace
