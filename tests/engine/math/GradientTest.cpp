/*
 * Checks that a gradient blends its colour keys and its alpha keys as two separate tracks and
 * joins the results at the time asked for. The cases cover no keys, times outside the keys, keys
 * given out of order and two keys at the same time. The label passed to ExpectColorNear names the
 * failing sample.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectColorNear(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(GradientTest, EmptyGradientIsOpaqueWhite) {
    ExpectColorNear(Gradient().Evaluate(0.3f), Color::white, "empty");
}

// Colour and alpha keys sit at different times, given out of order; colour keys carry an
// alpha that must be ignored.
TEST(GradientTest, BlendsColourAndAlphaKeysIndependently) {
    const GradientColorKey colours[] = {
        {Color(0, 0, 1, 0.123f), 1.0f}, {Color(1, 0, 0, 0.5f), 0.0f}, {Color(0, 1, 0, 0.9f), 0.5f}};
    const GradientAlphaKey alphas[] = {{0.0f, 0.8f}, {1.0f, 0.2f}};
    const Gradient g(colours, alphas);
    struct Case {
        float t;
        Color expected;
        const char* what;
    };
    // Alpha runs from 1 at time 0.2 to 0 at time 0.8. At t = 0.25 it has gone (0.25 - 0.2) / 0.6 =
    // 1/12 of the way, which leaves 11/12, while colour is halfway between its keys at 0 and 0.5.
    const Case cases[] = {
        {-1, Color(1, 0, 0, 1), "before every key"},
        {0, Color(1, 0, 0, 1), "first colour key, before first alpha key"},
        {0.2f, Color(0.6f, 0.4f, 0, 1), "first alpha key"},
        {0.25f, Color(0.5f, 0.5f, 0, 11.0f / 12.0f), "between"},
        {0.5f, Color(0, 1, 0, 0.5f), "middle colour key"},
        {0.75f, Color(0, 0.5f, 0.5f, 1.0f / 12.0f), "second segment"},
        {0.8f, Color(0, 0.4f, 0.6f, 0), "last alpha key"},
        {2, Color(0, 0, 1, 0), "after every key"},
    };
    for (const Case& c : cases)
        ExpectColorNear(g.Evaluate(c.t), c.expected, c.what);
    EXPECT_EQ(g.colorKeys().front().time, 0.0f);
}

TEST(GradientTest, KeysSharingATimeMakeAHardEdge) {
    const GradientColorKey colours[] = {
        {Color::red, 0}, {Color::black, 0.5f}, {Color::white, 0.5f}, {Color::blue, 1}};
    // With no alpha keys the result stays opaque.
    const Gradient g(colours, {});
    ExpectColorNear(g.Evaluate(0.499f), Color(0.002f, 0, 0, 1), "just before the edge");
    // At the shared time the later of the two keys wins; just before it, red has faded towards
    // black to 1 - 0.499 / 0.5 = 0.002.
    ExpectColorNear(g.Evaluate(0.5f), Color::white, "at the edge");
    ExpectColorNear(g.Evaluate(0.75f), Color(0.5f, 0.5f, 1, 1), "after the edge");
}

TEST(GradientTest, TwoColourCarriesAlpha) {
    const Gradient g = Gradient::TwoColor(Color(1, 1, 1, 0), Color(0, 0, 0, 1));
    ExpectColorNear(g.Evaluate(0.25f), Color(0.75f, 0.75f, 0.75f, 0.25f), "quarter");
}

} // namespace
} // namespace engine
