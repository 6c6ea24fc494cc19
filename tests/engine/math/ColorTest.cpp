/*
 * Checks colour blending, arithmetic, hex parsing and 8-bit packing against values worked out by
 * hand. Float results go through ExpectColorNear, which allows a small error per channel, while
 * packed integers and Color32 values must match exactly. The valid hex cases run FromHex and then
 * ToRGBA8, so a mismatch there can come from either step.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectColorNear(Color actual, Color expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
    EXPECT_NEAR(actual.a, expected.a, eps);
}

TEST(ColorTest, LerpClampsButLerpUnclampedExtrapolates) {
    const Color a(0, 0.5f, 1, 0);
    const Color b(1, 0.5f, 0, 1);
    ExpectColorNear(Color::Lerp(a, b, 0.25f), Color(0.25f, 0.5f, 0.75f, 0.25f));
    ExpectColorNear(Color::Lerp(a, b, -1), a);
    ExpectColorNear(Color::Lerp(a, b, 2), b);
    // Without the clamp, t = 2 gives red 0 + 2 * (1 - 0) = 2 and blue 1 + 2 * (0 - 1) = -1, so
    // channels may leave the range 0 to 1.
    ExpectColorNear(Color::LerpUnclamped(a, b, 2), Color(2, 0.5f, -1, 2));
}

TEST(ColorTest, OperatorsWorkPerChannel) {
    const Color a(0.5f, 0.2f, 1, 0.5f);
    ExpectColorNear(a * Color(0.5f, 0.5f, 0, 1), Color(0.25f, 0.1f, 0, 0.5f));
    ExpectColorNear(a * 2, Color(1, 0.4f, 2, 1));
    ExpectColorNear(2 * a, Color(1, 0.4f, 2, 1));
    ExpectColorNear(a + Color(0.1f, 0.1f, 0.1f, 0.1f), Color(0.6f, 0.3f, 1.1f, 0.6f));
}

TEST(ColorTest, FromHexParsesBothLengths) {
    struct Case {
        const char* text;
        uint32_t rgba;
    };
    // Six digits leave alpha at FF, eight set it. The leading # is optional and the digits may be
    // of either case.
    const Case cases[] = {
        {"#FF0000", 0xFF0000FFu}, {"#00ff7f", 0x00FF7FFFu}, {"#12345678", 0x12345678u},
        {"#000000", 0x000000FFu}, {"abcdef", 0xABCDEFFFu},  {"#FFFFFF00", 0xFFFFFF00u},
    };
    for (const Case& c : cases) {
        auto parsed = Color::FromHex(c.text);
        // A failed parse must stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToRGBA8(), c.rgba) << c.text;
    }
    ExpectColorNear(*Color::FromHex("#FF800040"), Color(1, 128 / 255.0f, 0, 64 / 255.0f));
}

TEST(ColorTest, FromHexRejectsMalformedText) {
    for (const char* bad : {"", "#", "#FFF", "#FFFFF", "#FFFFFFF", "#FFFFFFFFF", "#GG0000",
                            "#12 456", "red", "##FFFFFF"}) {
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(ColorTest, ToRGBA8ClampsAndRounds) {
    EXPECT_EQ(Color(1, 0, 0, 1).ToRGBA8(), 0xFF0000FFu);
    EXPECT_EQ(Color(2, -1, 0.5f, 1).ToRGBA8(), 0xFF0080FFu); // 127.5 rounds up
    EXPECT_EQ(Color::clear.ToRGBA8(), 0u);
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.8f).ToColor32(), Color32(51, 102, 153, 204));
    // Going to floats and back must not lose a step: 51 / 255 = 0.2, and 0.2 * 255 rounds to 51
    // again.
    EXPECT_EQ(Color32(51, 102, 153, 204).ToColor().ToColor32(), Color32(51, 102, 153, 204));
}

TEST(ColorTest, NamedColoursAreUsableAtCompileTime) {
    constexpr Color w = Color::white;
    static_assert(w.r == 1 && w.a == 1);
    static_assert(Color::clear.a == 0);
    EXPECT_EQ(Color::black, Color(0, 0, 0, 1));
    EXPECT_EQ(Color::red.WithAlpha(0.5f), Color(1, 0, 0, 0.5f));
}

} // namespace
} // namespace engine
