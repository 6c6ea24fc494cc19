/*
 * Checks the seeded generator Rng and the static Random interface: repeatable sequences, range
 * bounds and an even spread of samples. The seeds are fixed, so the statistical checks give the
 * same result on every run instead of failing now and then. An Rng carries its own state, while
 * Random has one shared stream, which StaticReset puts back to the default seed.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

#include "engine/core/StaticReset.h"

namespace engine {
namespace {

// Enough draws to keep the statistical bands narrow: a range of seven values expects about 2857
// hits for each.
constexpr int kDraws = 20000;

TEST(RandomTest, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    Rng a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t va = a.Next();
        EXPECT_EQ(va, b.Next()) << "draw " << i;
        // A single differing draw is enough, as two streams may agree on a value by chance.
        differs |= va != c.Next();
    }
    EXPECT_TRUE(differs);

    // Reseeding restarts the stream, and a saved state resumes it.
    a.InitState(42);
    Rng fresh(42);
    EXPECT_EQ(a.Next(), fresh.Next());
    const Rng::State saved = a.state();
    const float next = a.value();
    a.SetState(saved);
    EXPECT_EQ(a.value(), next);
    // fresh has made the same calls as a since seeding, so it must give the same value and end in
    // the same state.
    EXPECT_EQ(fresh.value(), next);
    EXPECT_EQ(a.state(), fresh.state());
}

TEST(RandomTest, SeedZeroStillProducesVaryingNumbers) {
    // Some generators, xorshift among them, stay at zero for ever once their state is all zero, so
    // this seed needs its own check.
    Rng r(0);
    const uint32_t first = r.Next();
    bool varies = false;
    for (int i = 0; i < 10; ++i)
        varies |= r.Next() != first;
    EXPECT_TRUE(varies);
}

TEST(RandomTest, IntRangeExcludesUpperBoundAndCoversEveryValue) {
    struct Case {
        int lo, hi;
    };
    const Case cases[] = {{0, 2}, {-3, 4}, {10, 17}, {-100, -95}};
    Rng r(7);
    for (const Case& c : cases) {
        std::array<int, 16> seen{};
        for (int i = 0; i < kDraws; ++i) {
            const int v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            // Subtracting the lower bound makes negative ranges start at index 0; the widest case
            // has 7 values, well within the 16 slots.
            ++seen[v - c.lo];
        }
        // For n = 7 the band runs from 2285 to 3428 around 2857.
        const int n = c.hi - c.lo;
        for (int k = 0; k < n; ++k) {
            // Loose band around kDraws / n: catches a missing or doubled value, not noise.
            EXPECT_GT(seen[k], kDraws / n * 8 / 10) << "value " << c.lo + k;
            EXPECT_LT(seen[k], kDraws / n * 12 / 10) << "value " << c.lo + k;
        }
    }
}

TEST(RandomTest, IntRangeEdgeCases) {
    Rng r(1);
    // An empty or reversed range gives the lower bound; 5 to 6 holds only 5, as the upper bound is
    // excluded.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
    EXPECT_EQ(r.Range(5, 6), 5);
    // The widest span must not overflow.
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span is 4294967295, which does not fit in an int, so a signed subtraction would be
        // undefined behaviour.
        const int v = r.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatRangeStaysWithinInclusiveBounds) {
    Rng r(3);
    // lo and hi start outside the range, so the first draw replaces both.
    float lo = 1e9f, hi = -1e9f, sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = r.Range(-2.5f, 7.5f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
        // Reversed float bounds still give a value between the two, unlike the int version, which
        // returns its first argument.
        const float swapped = r.Range(3.0f, 1.0f);
        ASSERT_GE(swapped, 1.0f);
        ASSERT_LE(swapped, 3.0f);
    }
    EXPECT_LT(lo, -2.4f);
    EXPECT_GT(hi, 7.4f);
    EXPECT_NEAR(sum / kDraws, 2.5f, 0.15f);
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, ValueStaysInTheUnitIntervalAndSpansIt) {
    Rng r(5);
    float lo = 1, hi = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About 20 of the 20000 draws should fall below 0.001, and as many above 0.999.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, UnitCircleSamples) {
    Rng r(11);
    int quadrant[4] = {};
    float sumSq = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vec2 p = r.insideUnitCircle();
        ASSERT_LE(p.SqrLength(), 1.0f);
        // The sign of x adds 1 and the sign of y adds 2, so a point with negative x and positive y
        // counts in slot 2.
        ++quadrant[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
        sumSq += p.SqrLength();

        const Vec2 d = r.onUnitCircle();
        ASSERT_NEAR(d.Length(), 1.0f, 1e-5f);
    }
    // Uniform over the disc: mean squared radius 1/2 (a uniform radius would give 1/3).
    EXPECT_NEAR(sumSq / kDraws, 0.5f, 0.02f);
    // Each quadrant expects 5000 points, give or take 1000.
    for (int q : quadrant)
        EXPECT_NEAR(q, kDraws / 4, kDraws / 20);
}

TEST(RandomTest, StaticApiIsSeededAndResetToTheDefaultSeed) {
    Random::InitState(99);
    // The mirror must make the same calls in the same order, because each one moves the stream on.
    Rng mirror(99);
    EXPECT_EQ(Random::Next(), mirror.Next());
    EXPECT_EQ(Random::Range(0, 1000), mirror.Range(0, 1000));
    EXPECT_EQ(Random::Range(0.0f, 5.0f), mirror.Range(0.0f, 5.0f));
    EXPECT_EQ(Random::value(), mirror.value());
    EXPECT_EQ(Random::insideUnitCircle(), mirror.insideUnitCircle());
    EXPECT_EQ(Random::onUnitCircle(), mirror.onUnitCircle());

    StaticReset::ResetAll();
    Rng byDefault(Random::kDefaultSeed);
    EXPECT_EQ(Random::state(), byDefault.state());
    EXPECT_EQ(Random::Next(), byDefault.Next());
}

} // namespace
} // namespace engine
