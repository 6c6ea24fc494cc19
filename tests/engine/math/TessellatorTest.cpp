#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Tessellator.h"

using namespace engine;

namespace {

using Mesh = Tessellator::Mesh;

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Where a vertex lands drawn at a uniform `pixelsPerUnit` (fringe offsets applied).
Vec2 OnScreen(const Tessellator::Vertex& v, float pixelsPerUnit) {
    return v.p * pixelsPerUnit + Tessellator::FringeOffset(v.fringe * pixelsPerUnit, v.fringe);
}

struct Figures {
    float solidArea = 0;       // triangles in the mesh's own space
    float coverage = 0;        // alpha-weighted area on screen, pixels
    float smallestAngle = 180; // degrees, over the solid triangles
    bool clockwise = false;    // some triangle turned the wrong way on screen
};

Figures Measure(const Mesh& m, float ppu) {
    Figures f;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& c = m.vertices[m.indices[t + 2]];
        const float local = Cross(a.p, b.p, c.p) * 0.5f;
        const Vec2 sa = OnScreen(a, ppu), sb = OnScreen(b, ppu), sc = OnScreen(c, ppu);
        const float screen = Cross(sa, sb, sc) * 0.5f;
        if (screen < -1e-3f) f.clockwise = true;
        // Alpha is linear over a triangle: its integral is the area times the mean alpha.
        f.coverage += screen * (a.c.a + b.c.a + c.c.a) / 3;
        if (local <= 0) continue; // a fringe triangle: no area before it is placed
        f.solidArea += local;
        for (int k = 0; k < 3; ++k) {
            const Vec2 p = m.vertices[m.indices[t + k]].p;
            const Vec2 q = m.vertices[m.indices[t + (k + 1) % 3]].p;
            const Vec2 r = m.vertices[m.indices[t + (k + 2) % 3]].p;
            const Vec2 u = q - p, v = r - p;
            const float cosA = Vec2::Dot(u, v) / std::sqrt(u.SqrLength() * v.SqrLength());
            f.smallestAngle = std::min(f.smallestAngle,
                                       std::acos(std::clamp(cosA, -1.0f, 1.0f)) * Mathf::Rad2Deg);
        }
    }
    return f;
}

const Tessellator::Paint kWhite{};

TEST(TessellatorTest, FillsCoverTheirExactAreaWithoutSliversAndBlendOverOnePixel) {
    // Shapes in units drawn at 4 pixels per unit; `area` is the exact figure, `angle` the
    // smallest angle (degrees) the shape's outline allows its triangles.
    const float ppu = 4;
    const float pi = Mathf::PI;
    struct Case {
        const char* what;
        std::function<void(Mesh&)> build;
        float area, perimeter, angle;
    };
    const std::vector<Vec2> hexagon = {{10, 0},  {5, 8.66f},   {-5, 8.66f},
                                       {-10, 0}, {-5, -8.66f}, {5, -8.66f}};
    const std::vector<Vec2> ell = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    const std::vector<Vec2> star = [] {
        std::vector<Vec2> p;
        for (int i = 0; i < 10; ++i) {
            const float a = 2 * Mathf::PI * static_cast<float>(i) / 10, r = i % 2 ? 4.0f : 10.0f;
            p.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return p;
    }();
    auto perimeter = [](const std::vector<Vec2>& p) {
        float l = 0;
        for (size_t i = 0; i < p.size(); ++i)
            l += (p[(i + 1) % p.size()] - p[i]).Length();
        return l;
    };
    auto ellipse = [&](Vec2 r) {
        return [r, ppu](Mesh& m) {
            const int seg = Tessellator::ArcSegments(std::max(r.x, r.y) * ppu, 2 * Mathf::PI);
            Tessellator::FillEllipse({3, -2}, r, seg, kWhite, true, m);
        };
    };
    auto pill = [&](Rect box, float radius) {
        return [box, radius, ppu](Mesh& m) {
            const float fits = std::min(std::fabs(box.width), std::fabs(box.height)) * 0.5f;
            const int seg =
                Tessellator::ArcSegments(std::min(radius, fits) * ppu, Mathf::PI * 0.5f);
            Tessellator::FillRoundedRect(box, radius, seg, kWhite, true, m);
        };
    };
    auto polygon = [](const std::vector<Vec2>& p) {
        return [p](Mesh& m) { EXPECT_TRUE(Tessellator::FillPolygon(p, kWhite, true, m)); };
    };
    const float rr = 60 * 20 - (4 - pi) * 4 * 4;
    const Case cases[] = {
        {"convex hexagon", polygon(hexagon), 259.8f, 60, 59},
        {"concave L", polygon(ell), 300, 80, 44},
        {"concave star", polygon(star), 10 * 0.5f * 10 * 4 * std::sin(pi / 5), perimeter(star), 20},
        {"circle", ellipse({10, 10}), pi * 100, 2 * pi * 10, 7},
        {"wide ellipse", ellipse({30, 6}), pi * 180, 2 * pi * std::sqrt((900 + 36) / 2.0f), 1},
        {"rectangle (radius 0)", pill(Rect(0, 0, 60, 20), 0), 1200, 160, 18},
        // Thin straight strips between the corners are what the outline allows here.
        {"rounded rectangle", pill(Rect(0, 0, 60, 20), 4), rr, 160 - 8 * 4 + 2 * pi * 4, 4},
        {"pill, radius half the height", pill(Rect(0, 0, 60, 20), 10), 40 * 20 + pi * 100,
         80 + 2 * pi * 10, 14},
        {"radius beyond half the height is a pill", pill(Rect(0, 0, 60, 20), 50),
         40 * 20 + pi * 100, 80 + 2 * pi * 10, 14},
        {"flipped rectangle", pill(Rect(60, 20, -60, -20), 4), rr, 160 - 8 * 4 + 2 * pi * 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh m;
        c.build(m);
        ASSERT_FALSE(m.indices.empty());
        const Figures f = Measure(m, ppu);
        // The solid part covers the shape (chords of round outlines within their tolerance).
        const float chordLoss = c.perimeter * Tessellator::kTolerance / ppu;
        EXPECT_LE(f.solidArea, c.area * 1.0001f + 1e-3f);
        EXPECT_GE(f.solidArea, c.area - chordLoss);
        // Half a pixel in and half out: what the blend shows is the shape's area on screen.
        EXPECT_NEAR(f.coverage, c.area * ppu * ppu,
                    chordLoss * ppu * ppu + 0.1f * c.perimeter * ppu);
        EXPECT_GE(f.smallestAngle, c.angle) << f.smallestAngle;
        EXPECT_FALSE(f.clockwise);
        // The fringe: alpha 0 exactly on the outer ring, each of its corners half a pixel out.
        size_t clear = 0;
        for (const auto& v : m.vertices) {
            if (v.c.a != 0) continue;
            ++clear;
            EXPECT_GE(v.fringe.Length(), 0.5f - 1e-4f);
        }
        EXPECT_GT(clear, 3u);
    }
}

TEST(TessellatorTest, FringeIsOnePixelWideWhateverTheScale) {
    for (const float ppu : {0.5f, 3.0f, 40.0f}) {
        SCOPED_TRACE(ppu);
        Mesh m;
        Tessellator::FillEllipse({0, 0}, {10, 10}, 32, kWhite, true, m);
        for (const auto& v : m.vertices) {
            const float r = OnScreen(v, ppu).Length();
            if (v.p == Vec2{}) continue; // the centre
            // The outline lies 10 units out: its corners move half a pixel in, the ring's out
            // (a little more at a corner, to keep half a pixel from the edges beside it).
            const float mitre = 1 / std::cos(Mathf::PI / 32);
            EXPECT_NEAR(r, 10 * ppu + (v.c.a == 0 ? 0.5f : -0.5f) * mitre, 1e-4f * ppu + 1e-4f);
        }
    }
}

TEST(TessellatorTest, BandsBlendOnBothEdgesAndFillsCanGoWithoutFringes) {
    std::vector<Vec2> outer, inner;
    Tessellator::Arc({0, 0}, {10, 10}, 0, 2 * Mathf::PI, 48, outer);
    outer.pop_back();
    Tessellator::Inset(outer, 2, inner);
    Mesh m;
    Tessellator::Band(outer, inner, kWhite, true, m);
    const float ppu = 5;
    const Figures f = Measure(m, ppu);
    const float exact = Mathf::PI * (100 - 64);
    EXPECT_NEAR(f.solidArea, exact, exact * 0.01f);
    EXPECT_NEAR(f.coverage, exact * ppu * ppu, exact * ppu * ppu * 0.01f);
    EXPECT_FALSE(f.clockwise);
    // The hole's edge has its own ring: clear corners inside the inner edge.
    bool ringInHole = false;
    for (const auto& v : m.vertices)
        if (v.c.a == 0 && OnScreen(v, ppu).Length() < 8 * ppu) ringInHole = true;
    EXPECT_TRUE(ringInHole);

    m.Clear();
    Tessellator::FillEllipse({0, 0}, {10, 10}, 48, kWhite, false, m);
    for (const auto& v : m.vertices) {
        EXPECT_EQ(v.c.a, 1);
        EXPECT_EQ(v.fringe, Vec2{});
    }
}

TEST(TessellatorTest, SegmentsFollowTheSizeOnScreen) {
    int last = 0;
    for (float r = 0; r < 5000; r = r * 1.1f + 0.1f) {
        const int n = Tessellator::ArcSegments(r, 2 * Mathf::PI);
        EXPECT_GE(n, last) << r; // monotone in size
        EXPECT_GE(n, Tessellator::kMinEllipseSegments);
        EXPECT_LE(n, Tessellator::kMaxEllipseSegments);
        if (n < Tessellator::kMaxEllipseSegments) { // a chord strays within the tolerance
            EXPECT_LE(r * (1 - std::cos(Mathf::PI / static_cast<float>(n))),
                      Tessellator::kTolerance * 1.001f)
                << r;
        }
        // A quarter arc gets about a quarter of the turn, never none.
        const int quarter = Tessellator::ArcSegments(r, Mathf::PI * 0.5f);
        EXPECT_GE(quarter, 1);
        EXPECT_LE(quarter, (n + 3) / 4);
        last = n;
    }
    EXPECT_LT(Tessellator::ArcSegments(10, 2 * Mathf::PI),
              Tessellator::ArcSegments(200, 2 * Mathf::PI));
}

TEST(TessellatorTest, OutlinesAreCleanedAndCrossingOnesRefused) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        size_t left; // 0: nothing to fill
    };
    const Case cases[] = {
        {"clockwise square with a repeated point and a straight-through point",
         {{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0.5f}, {1, 0}},
         4},
        {"all on a line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0},
        {"two points", {{0, 0}, {1, 0}}, 0},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vec2> p = c.points;
        EXPECT_EQ(Tessellator::Simplify(p), c.left > 0);
        if (c.left == 0) continue;
        EXPECT_EQ(p.size(), c.left);
        float area = 0;
        for (size_t i = 0; i < p.size(); ++i)
            area += Cross({0, 0}, p[i], p[(i + 1) % p.size()]);
        EXPECT_GT(area, 0); // counter-clockwise now
    }
    // A bow tie crosses itself: refused, and nothing is added to the mesh.
    Mesh m;
    EXPECT_FALSE(Tessellator::FillPolygon(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, kWhite,
                                          true, m));
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.indices.empty());
    // Ear clipping gives n - 2 counter-clockwise triangles that cover a concave outline.
    const std::vector<Vec2> comb = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                                    {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    std::vector<uint32_t> tris;
    ASSERT_TRUE(Tessellator::Triangulate(comb, tris));
    ASSERT_EQ(tris.size(), (comb.size() - 2) * 3);
    float area = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        const float a = Cross(comb[tris[t]], comb[tris[t + 1]], comb[tris[t + 2]]) * 0.5f;
        EXPECT_GT(a, 0);
        area += a;
    }
    EXPECT_NEAR(area, 5 * 3 - 2 * (1 * 2), 1e-4f); // the box less its two notches
}

} // namespace
