/*
 * Checks two random sources: a seedable generator, used as one shared instance and as separate
 * objects, and a cryptographic one reached through static functions. The seeded tests compare
 * sequences or large samples under fixed seeds, so a run repeats the numbers of the run before.
 * The cryptographic test has no seed and asserts ranges, lengths, alphabet and differences that
 * chance would almost never break. Tests that use the shared generator seed it first, because its
 * state outlives a test.
 */
#include "platform/system/CryptoRandom.h"
#include "platform/system/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

using platform::CryptoRandom;
using platform::Random;

namespace {
std::vector<int> Draw(Random& r, int count, int min, int maxExclusive) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(r.RangeInt(min, maxExclusive));
    return values;
}
} // namespace

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random::Seed(42);
    std::vector<int> first = Draw(Random::Shared(), 200, 0, 1000);
    float firstFloat = Random::Shared().RangeFloat(-1, 1);
    Random::Seed(42);
    // Replays the draws in the order of the first pass: the float below matches only if the same
    // 200 integers were taken before it.
    EXPECT_EQ(Draw(Random::Shared(), 200, 0, 1000), first);
    EXPECT_EQ(Random::Shared().RangeFloat(-1, 1), firstFloat);

    Random a(7), b(7), c(8);
    std::vector<int> fromA = Draw(a, 200, 0, 1000);
    EXPECT_EQ(Draw(b, 200, 0, 1000), fromA);
    EXPECT_NE(Draw(c, 200, 0, 1000), fromA);
}

TEST(Random, AnOwnGeneratorDoesNotDisturbTheSharedOne) {
    Random::Seed(5);
    std::vector<int> expected = Draw(Random::Shared(), 50, 0, 100);
    Random::Seed(5);
    Random own(99);
    std::vector<int> mixed;
    for (int i = 0; i < 50; ++i) {
        own.RangeInt(0, 100);
        mixed.push_back(Random::Shared().RangeInt(0, 100));
    }
    EXPECT_EQ(mixed, expected);
}

TEST(Random, RangeIntCoversItsRangeAndNeverReachesTheExclusiveMaximum) {
    struct Case {
        int min, maxExclusive;
    };
    Random r(1234);
    for (Case c : {Case{0, 2}, Case{1, 5}, Case{-3, 3}, Case{2, 12}, Case{0, 1}, Case{7, 7}}) {
        std::set<int> seen;
        for (int v : Draw(r, 5000, c.min, c.maxExclusive)) {
            ASSERT_GE(v, c.min);
            if (c.maxExclusive > c.min) {
                ASSERT_LT(v, c.maxExclusive);
            }
            seen.insert(v);
        }
        // An empty range such as 7..7 yields its minimum, hence one distinct value; -3..3 gives 3
        // - (-3) = 6 values, -3 to 2.
        size_t size = c.maxExclusive > c.min ? static_cast<size_t>(c.maxExclusive - c.min) : 1u;
        EXPECT_EQ(seen.size(), size) << c.min << ".." << c.maxExclusive;
    }
    // The width of this range, 2^32 - 1, does not fit in an int, so computing it in int would
    // overflow.
    int extreme = r.RangeInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(extreme, std::numeric_limits<int>::max());
}

TEST(Random, RangeIntIsUniform) {
    Random r(2024);
    std::vector<int> counts(10, 0);
    for (int v : Draw(r, 100000, 0, 10)) ++counts[v];
    for (int count : counts) {
        // Each digit is expected 10000 times with a standard deviation near 95, so the band
        // reaches about five deviations either way.
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
}

TEST(Random, FloatsStayWithinTheirInclusiveBounds) {
    Random r(77);
    float low = 1, high = 0, sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Value01();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
        float f = r.RangeFloat(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
        // Bounds given in descending order must still yield values between them.
        float swapped = r.RangeFloat(3.0f, 1.0f);
        ASSERT_GE(swapped, 1.0f);
        ASSERT_LE(swapped, 3.0f);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_NEAR(sum / 20000, 0.5f, 0.02f);
    EXPECT_EQ(r.RangeFloat(2.0f, 2.0f), 2.0f);
}

TEST(CryptoRandom, CodesStayInRangeAndTokensAreFreshHex) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int code = CryptoRandom::RangeInt(1000, 10000);
        ASSERT_GE(code, 1000);
        ASSERT_LT(code, 10000);
        seen.insert(code);
    }
    // 2000 draws from 9000 codes give about 1790 distinct ones on average, far above this limit.
    EXPECT_GT(seen.size(), 1000u) << "2000 four-digit codes should rarely repeat";
    EXPECT_EQ(CryptoRandom::RangeInt(3, 3), 3);
    for (int i = 0; i < 100; ++i) ASSERT_LT(CryptoRandom::RangeInt(0, 2), 2);

    EXPECT_EQ(CryptoRandom::Bytes(32).size(), 32u);
    EXPECT_TRUE(CryptoRandom::Bytes(0).empty());
    EXPECT_NE(CryptoRandom::Bytes(16), CryptoRandom::Bytes(16));

    std::string token = CryptoRandom::HexToken(16);
    EXPECT_EQ(token.size(), 32u);
    EXPECT_TRUE(std::all_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        << token;
    EXPECT_NE(token, CryptoRandom::HexToken(16));
    EXPECT_EQ(CryptoRandom::HexToken(0), "");
}
