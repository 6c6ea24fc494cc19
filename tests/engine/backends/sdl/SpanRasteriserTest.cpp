#include "engine/backends/sdl/SpanRasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

constexpr int kW = 40, kH = 30;
constexpr uint32_t kBlack = 0xFF000000u;

struct Canvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kW * kH, kBlack);
    PixelTarget target() { return {pixels.data(), kW, kW, kH}; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kW + x]; }
};

DrawVertex V(float x, float y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    DrawVertex v;
    v.x = x;
    v.y = y;
    v.r = r;
    v.g = g;
    v.b = b;
    v.a = a;
    return v;
}

// A translucent quad cut into two triangles along either diagonal, in either winding: every
// pixel inside is blended exactly once (no seam darker or lighter along the cut), none outside.
TEST(SpanRasteriser, TrianglesSharingAnEdgeBlendEachPixelOnce) {
    struct Case {
        const char* name;
        uint32_t idx[6];
    };
    const Case cases[] = {
        {"diagonal 0-2", {0, 1, 2, 0, 2, 3}},
        {"diagonal 1-3", {0, 1, 3, 1, 2, 3}},
        {"diagonal 0-2, other winding", {0, 2, 1, 0, 3, 2}},
        {"diagonal 1-3, other winding", {0, 3, 1, 1, 3, 2}},
    };
    const DrawVertex quad[4] = {V(5, 4, 255, 255, 255, 128), V(31, 4, 255, 255, 255, 128),
                                V(31, 22, 255, 255, 255, 128), V(5, 22, 255, 255, 255, 128)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        FillTriangles(canvas.target(), {0, 0, kW, kH}, quad, 4, c.idx, 6, true);
        const uint32_t inside = canvas.at(5, 4);
        EXPECT_NE(inside, kBlack);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool in = x >= 5 && x < 31 && y >= 4 && y < 22;
                wrong += canvas.at(x, y) != (in ? inside : kBlack);
            }
        EXPECT_EQ(wrong, 0);
        // Half white over black.
        EXPECT_NEAR(static_cast<int>((inside >> 16) & 0xFF), 128, 1);
    }
}

// Opaque blends are interpolated across the triangle; a clip keeps every pixel outside it.
TEST(SpanRasteriser, BlendsColoursAcrossATriangleInsideItsClip) {
    const DrawVertex quad[4] = {V(0, 0, 0, 0, 200, 255), V(40, 0, 200, 0, 0, 255),
                                V(40, 30, 200, 0, 0, 255), V(0, 30, 0, 0, 200, 255)};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    Canvas canvas;
    const PixelRect clip{4, 3, 30, 20};
    FillTriangles(canvas.target(), clip, quad, 4, idx, 6, false);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = canvas.at(x, y);
            const bool in =
                x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            if (!in) {
                EXPECT_EQ(p, kBlack) << x << "," << y;
                continue;
            }
            // Red rises and blue falls from left to right, sampled at the pixel's centre.
            const int red = static_cast<int>(200 * (x + 0.5f) / 40);
            EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), red, 1) << x << "," << y;
            EXPECT_NEAR(static_cast<int>(p & 0xFF), 200 - red, 1) << x << "," << y;
            EXPECT_EQ(p >> 24, 255u);
        }
}

// A steep blend (a one-pixel fringe: alpha 255 to 0 across one pixel) far from the target's
// origin, as on a wide picture: the colours are those of its corners, not of a plane run out of
// range on the way from the origin.
TEST(SpanRasteriser, SteepBlendsFarFromTheOriginKeepTheirColours) {
    constexpr int W = 6000, H = 4;
    std::vector<uint32_t> pixels(static_cast<size_t>(W) * H, kBlack);
    const PixelTarget target{pixels.data(), W, W, H};
    const float x = 5990;
    const DrawVertex quad[4] = {V(x, 0, 255, 255, 255, 255), V(x + 1, 0, 255, 255, 255, 0),
                                V(x + 1, 4, 255, 255, 255, 0), V(x, 4, 255, 255, 255, 255)};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    FillTriangles(target, {0, 0, W, H}, quad, 4, idx, 6, true);
    for (int y = 0; y < H; ++y) {
        // The centre at x + 0.5: half white over black.
        const uint32_t a = pixels[static_cast<size_t>(y) * W + static_cast<int>(x)];
        EXPECT_NEAR(static_cast<int>((a >> 8) & 0xFF), 128, 2) << y;
        EXPECT_EQ(pixels[static_cast<size_t>(y) * W + static_cast<int>(x) + 1], kBlack) << y;
    }
}

// One colour fading to transparent (an anti-aliasing fringe, a glow): each covered pixel is
// the colour blended over what was there by the alpha at the pixel's centre, on slivers one
// or two pixels wide as on broad triangles.
TEST(SpanRasteriser, FadingTrianglesBlendByTheAlphaAtEachPixelCentre) {
    struct Case {
        const char* name;
        float x[3], y[3];
        uint8_t a[3];
    };
    const Case cases[] = {
        {"upright sliver", {10, 11, 12}, {2, 28, 2}, {255, 0, 0}},
        {"slanted sliver", {3, 36, 37}, {5, 20, 18}, {0, 200, 0}},
        {"broad fade", {2, 38, 20}, {2, 6, 27}, {255, 0, 128}},
    };
    constexpr uint32_t kGrey = 0xFF404040u;
    const uint8_t r = 200, g = 120, b = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        std::fill(canvas.pixels.begin(), canvas.pixels.end(), kGrey);
        const DrawVertex tri[3] = {V(c.x[0], c.y[0], r, g, b, c.a[0]),
                                   V(c.x[1], c.y[1], r, g, b, c.a[1]),
                                   V(c.x[2], c.y[2], r, g, b, c.a[2])};
        const uint32_t idx[3] = {0, 1, 2};
        FillTriangles(canvas.target(), {0, 0, kW, kH}, tri, 3, idx, 3, true);
        // Alpha over the triangle's plane, from barycentric weights.
        const double d =
            (c.x[1] - c.x[0]) * (c.y[2] - c.y[0]) - (c.x[2] - c.x[0]) * (c.y[1] - c.y[0]);
        int covered = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t p = canvas.at(x, y);
                if (p == kGrey) continue;
                ++covered;
                const double px = x + 0.5, py = y + 0.5;
                const double w1 =
                    ((px - c.x[0]) * (c.y[2] - c.y[0]) - (c.x[2] - c.x[0]) * (py - c.y[0])) / d;
                const double w2 =
                    ((c.x[1] - c.x[0]) * (py - c.y[0]) - (px - c.x[0]) * (c.y[1] - c.y[0])) / d;
                EXPECT_GE(w1, -1e-9) << x << "," << y;
                EXPECT_GE(w2, -1e-9) << x << "," << y;
                EXPECT_LE(w1 + w2, 1 + 1e-9) << x << "," << y;
                const double a = (c.a[0] + w1 * (c.a[1] - c.a[0]) + w2 * (c.a[2] - c.a[0])) / 255;
                auto want = [&](int src) {
                    return static_cast<int>(src * a + 0x40 * (1 - a) + 0.5);
                };
                EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), want(r), 2) << x << "," << y;
                EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), want(g), 2) << x << "," << y;
                EXPECT_NEAR(static_cast<int>(p & 0xFF), want(b), 2) << x << "," << y;
                EXPECT_EQ(p >> 24, 255u);
            }
        EXPECT_GT(covered, 10);
    }
}

} // namespace
