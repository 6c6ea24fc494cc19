/*
 * Checks the sky colour for a vertical direction dirY: bottom colour at -1, horizon at 0, top at
 * 1, with values beyond that range held to its ends.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/SkyGradient.h"

using namespace engine;

namespace {

TEST(SkyGradientTest, TopHorizonAndBottomComeFromTheMaterial) {
    struct Case {
        const char* name;
        bool horizon, intensity;
        float dirY;
        Color expected;
    };
    // Top blue, bottom red, horizon green when set (else their mean), intensity 0.5 when set.
    const Case cases[] = {
        {"straight up", true, false, 1, {0, 0, 1, 1}},
        {"straight down", true, false, -1, {1, 0, 0, 1}},
        {"horizon colour", true, false, 0, {0, 1, 0, 1}},
        {"horizon from the mean", false, false, 0, {0.5f, 0, 0.5f, 1}},
        {"past straight up", true, false, 3, {0, 0, 1, 1}},
        {"intensity scales, alpha stays", true, true, 1, {0, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new material for each case, since a horizon colour or intensity set for one would
        // carry over to the next.
        Material sky("sky");
        sky.SetColor("_Color1", Color::blue);
        sky.SetColor("_Color3", Color::red);
        if (c.horizon) sky.SetColor("_Color2", Color::green);
        if (c.intensity) sky.SetFloat("_Intensity", 0.5f);
        // Without a horizon colour, blue and red average to (0.5, 0, 0.5). Intensity 0.5 halves
        // the colour channels but leaves alpha at 1.
        const Color got = SkyGradient(sky).At(c.dirY);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
        // The static call must agree exactly with a constructed gradient, so callers can use
        // either.
        EXPECT_EQ(SkyGradient::Evaluate(sky, c.dirY), got);
    }
}

} // namespace
