#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(CurveTest, LinearCurveEvaluatesAlongTheLineAndHoldsOutside) {
    const Curve c = Curve::Linear(1, 10, 3, 20);
    struct Case {
        float t, v;
    };
    const Case cases[] = {
        {-100, 10},    {0, 10}, {1, 10},     {1.5f, 12.5f}, {2, 15},
        {2.5f, 17.5f}, {3, 20}, {3.01f, 20}, {1e6f, 20},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-4f) << "t=" << k.t;
    EXPECT_FLOAT_EQ(c.FirstTime(), 1);
    EXPECT_FLOAT_EQ(c.LastTime(), 3);
    EXPECT_FLOAT_EQ(c.Length(), 2);
}

TEST(CurveTest, DegenerateCurves) {
    EXPECT_EQ(Curve().Evaluate(5), 0);
    EXPECT_EQ(Curve().Length(), 0);
    const Curve one = Curve::Constant(7);
    for (float t : {-10.0f, 0.0f, 0.5f, 10.0f})
        EXPECT_EQ(one.Evaluate(t), 7) << "t=" << t;
    EXPECT_EQ(Curve{Keyframe(2, -3, 5, 5)}.Evaluate(0), -3);
}

// Keys far from linear with steep tangents: the curve must hit every key exactly and stay
// clamped to the end values whatever the end tangents say.
TEST(CurveTest, HitsKeysExactlyAndClampsBothEnds) {
    const Curve c{Keyframe(0, 1, -50, 8), Keyframe(0.5f, -2, 3, -4), Keyframe(2, 6, 9, 100)};
    EXPECT_FLOAT_EQ(c.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), -2);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 6);
    EXPECT_FLOAT_EQ(c.Evaluate(-0.001f), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(-50), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(2.001f), 6);
    EXPECT_FLOAT_EQ(c.Evaluate(50), 6);
}

TEST(CurveTest, HermiteUsesOutTangentOfLeftKeyAndInTangentOfRightKeyScaledByInterval) {
    // Segment from (1, 2) to (3, 4), dt = 2. Only the left key's out-tangent (3) and the
    // right key's in-tangent (-1) may matter; the others are decoys.
    const Curve c{Keyframe(1, 2, 99, 3), Keyframe(3, 4, -1, -99)};
    // Midpoint s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125.
    // p = 0.5*2 + 0.125*2*3 + 0.5*4 - 0.125*2*(-1) = 1 + 0.75 + 2 + 0.25 = 4
    EXPECT_NEAR(c.Evaluate(2), 4.0f, 1e-5f);
    // s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
    // p = 1.6875 + 0.84375 + 0.625 + 0.09375 = 3.25
    EXPECT_NEAR(c.Evaluate(1.5f), 3.25f, 1e-5f);
}

TEST(CurveTest, FlatTangentsGiveTheSmoothStepShape) {
    const Curve c{Keyframe(0, 0), Keyframe(1, 1)};
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f})
        EXPECT_NEAR(c.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-5f);
}

TEST(CurveTest, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    const Curve c{Keyframe(0, 1, 0, inf), Keyframe(1, 5)};
    EXPECT_EQ(c.Evaluate(0.99f), 1);
    EXPECT_EQ(c.Evaluate(1), 5);
}

TEST(CurveTest, AddKeyKeepsTimeOrderAndRefusesTakenTimes) {
    Curve c;
    EXPECT_EQ(c.AddKey(2, 20), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 99), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].time, 0);
    EXPECT_EQ(c[1].value, 10);
    EXPECT_EQ(c[2].time, 2);

    EXPECT_EQ(c.MoveKey(0, Keyframe(5, 50)), 2); // moved past the others
    EXPECT_EQ(c.keys().front().time, 1);
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 0)), -1); // time taken: nothing changes
    EXPECT_EQ(c.length(), 3);
    c.RemoveKey(1);
    EXPECT_EQ(c.length(), 2);
    EXPECT_EQ(c.LastTime(), 5);
}

TEST(CurveTest, ConstructorSortsKeysAndWarnsAboutDuplicates) {
    LogCapture log;
    const Curve c{Keyframe(2, 2), Keyframe(0, 0), Keyframe(2, 7)};
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c[0].time, 0);
    EXPECT_EQ(c[1].value, 2); // the first key given at t=2 wins
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Curve"));
}

TEST(CurveTest, SmoothUsesNeighbourSlopesAndOneSidedEnds) {
    const Vec2 points[] = {{0, 0}, {1, 2}, {3, 2}, {4, 6}};
    const Curve c = Curve::Smooth(points);
    ASSERT_EQ(c.length(), 4);
    struct Case {
        int key;
        float tangent;
    };
    const Case cases[] = {
        {0, 2.0f},        // (2 - 0) / 1
        {1, 2.0f / 3.0f}, // (2 - 0) / (3 - 0)
        {2, 4.0f / 3.0f}, // (6 - 2) / (4 - 1)
        {3, 4.0f},        // (6 - 2) / 1
    };
    for (const Case& k : cases) {
        EXPECT_FLOAT_EQ(c[k.key].inTangent, k.tangent) << "key " << k.key;
        EXPECT_FLOAT_EQ(c[k.key].outTangent, k.tangent) << "key " << k.key;
    }
    for (const Vec2& p : points)
        EXPECT_FLOAT_EQ(c.Evaluate(p.x), p.y);

    // Points on a line give back the line itself.
    const Vec2 line[] = {{0, 1}, {2, 5}, {3, 7}};
    const Curve l = Curve::Smooth(line);
    for (float t : {0.5f, 1.0f, 2.5f})
        EXPECT_NEAR(l.Evaluate(t), 1 + 2 * t, 1e-5f);
}

} // namespace
} // namespace engine
