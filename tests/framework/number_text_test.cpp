/*
 * Pins the text forms of floats: ShortFloat may switch to an exponent, PlainNumber may not.
 */
#include "framework/number_text.h"

#include <gtest/gtest.h>

TEST(NumberText, ShortFloatIsTheShortestTextThatReadsBack) {
    EXPECT_EQ(ShortFloat(0.5f), "0.5");
    EXPECT_EQ(ShortFloat(100), "100");
    EXPECT_EQ(ShortFloat(0.1f), "0.1");
    EXPECT_EQ(ShortFloat(-2.25f), "-2.25");
    EXPECT_EQ(ShortFloat(1e7f), "1e+07");
}

TEST(NumberText, PlainNumberNeverUsesAnExponent) {
    EXPECT_EQ(PlainNumber(100), "100");
    EXPECT_EQ(PlainNumber(1.5f), "1.5");
    EXPECT_EQ(PlainNumber(0.1f), "0.1");
    EXPECT_EQ(PlainNumber(1e7f), "10000000");
    // Negative zero loses its sign, while real negatives such as -3 keep theirs.
    EXPECT_EQ(PlainNumber(-0.0f), "0");
    EXPECT_EQ(PlainNumber(-3), "-3");
}
