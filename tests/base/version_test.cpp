/*
 * Checks that NumericVersion packs the first three numbers as major * 10000 + minor * 100 + patch.
 * A leading "v", a suffix and a fourth component are ignored, and missing parts count as 0, so
 * "1.10.2" gives 10000 + 1000 + 2 = 11002. Each component saturates at 99999, so "100000.0.0"
 * gives 999990000.
 */
#include "base/version.h"

#include <gtest/gtest.h>

TEST(NumericVersionTest, ComponentsAndNoise) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"1.4.3", 10403},
        {"2.0.0", 20000},
        {"1.10.2", 11002},
        {"v1.4.3-beta", 10403},
        {"1.4.3.9", 10403},
        {"1.4", 10400},
        {"", 0},
        // Absurd components saturate instead of overflowing.
        {"99999999999.99999999999.99999999999", 99999 * 10000 + 99999 * 100 + 99999},
        {"100000.0.0", 999990000},
    };
    for (const Case& c : cases) EXPECT_EQ(NumericVersion(c.text), c.expected) << c.text;
}

TEST(NumericVersionTest, ShippedVersionIsComparable) {
    // The shipped version text must parse to 10403, the same value the "1.4.3" case gives.
    EXPECT_EQ(NumericVersion(kVersionText), 10403);
}
