/*
 * Checks the meshes that TessellateShapes builds and how RenderSystem draws them. A mesh holds
 * solid triangles, clear fringe vertices for soft edges and a chain of coarser copies for small
 * sizes. Fringe offsets are applied only when drawing, so the solid area can be measured from the
 * mesh alone. The last test draws through a camera to see which copy is chosen and where the
 * fringe lands. The log sink and the screen size are global, so the tests that change them set
 * them again at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/math/Tessellator.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeRenderer.h"

using namespace engine;

namespace {

// Twice the signed area of the triangle o, a, b in the xy plane: positive when it turns
// counter-clockwise, zero when it is flat.
float Cross(Vec3 o, Vec3 a, Vec3 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Area of the triangles that have area before the fringes are placed; false in `ccw` when one
// turns clockwise.
float SolidArea(const Mesh& m, bool& ccw) {
    float area = 0;
    ccw = true;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const float a = Cross(m.vertices[m.triangles[t]], m.vertices[m.triangles[t + 1]],
                              m.vertices[m.triangles[t + 2]]) *
                        0.5f;
        // Fringe triangles are still flat here and rounding can take them just below zero; the
        // margin keeps them from counting as clockwise.
        if (a < -1e-6f) ccw = false;
        if (a > 0) area += a;
    }
    return area;
}

Shape Make(ShapeKind kind, Vec2 size) {
    Shape s;
    s.kind = kind;
    s.size = size;
    return s;
}

TEST(TessellateShapesTest, EveryKindCoversItsAreaWherePlaced) {
    const float pi = Mathf::PI;
    struct Case {
        const char* what;
        Shape shape;
        float area;
    };
    Shape ell = Make(ShapeKind::Ellipse, {4, 2});
    Shape mirrored = ell;
    // A negative scale on one axis flips the winding, yet the triangles must still come out
    // counter-clockwise.
    mirrored.scale = {-2, 1.5f};
    mirrored.rotation = 30;
    mirrored.offset = {5, -3};
    Shape rounded = Make(ShapeKind::RoundedRectangle, {4, 2});
    rounded.cornerRadius = 0.5f;
    Shape pill = rounded;
    pill.cornerRadius = 5; // held to half the height
    Shape concave = Make(ShapeKind::Polygon, {});
    concave.points = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}; // clockwise L
    Shape ring = Make(ShapeKind::Ring, {2, 2});
    ring.thickness = 0.25f;
    Shape outlined = Make(ShapeKind::Rectangle, {4, 2});
    outlined.outline = true;
    outlined.thickness = 0.5f;
    // Areas by hand: the ellipse has half axes 2 and 1, and scaling by 2 and 1.5 triples it.
    // Rounding by 0.5 takes (4 - pi) * 0.25 off the corners. The pill is a 2 x 2 middle plus a
    // unit circle, the L is 4 - 1. The ring runs from radius 0.75 to 1, and the outline leaves a 3
    // x 1 hole.
    const Case cases[] = {
        {"ellipse", ell, pi * 2},
        {"mirrored, turned and moved ellipse", mirrored, pi * 2 * 3},
        {"rectangle", Make(ShapeKind::Rectangle, {4, 2}), 8},
        {"rounded rectangle", rounded, 8 - (4 - pi) * 0.25f},
        {"pill", pill, 2 * 2 + pi},
        {"concave polygon", concave, 3},
        {"ring", ring, pi * (1 - 0.75f * 0.75f)},
        {"outlined rectangle", outlined, 8 - 3 * 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh m;
        TessellateShapes(std::vector<Shape>{c.shape}, m);
        bool ccw = false;
        // Arcs are made of straight segments and miss a little of the true area, hence the 1
        // percent.
        EXPECT_NEAR(SolidArea(m, ccw), c.area, c.area * 0.01f);
        EXPECT_TRUE(ccw);
        ASSERT_EQ(m.fringe.size(), m.vertices.size());
        EXPECT_EQ(m.colors.size(), m.vertices.size());
        // A ring of clear vertices around the edge, each moved half a pixel out on screen.
        size_t clear = 0;
        for (size_t i = 0; i < m.vertices.size(); ++i)
            if (m.colors[i].a == 0) {
                ++clear;
                EXPECT_GE(m.fringe[i].Length(), 0.5f - 1e-4f);
            }
        EXPECT_GT(clear, 3u);
    }
}

// Three of the four shapes cannot be filled: a polygon with two distinct points, an ellipse of no
// width and a polygon whose edges cross at (1, 1). Each must be skipped without losing the square
// that follows.
TEST(TessellateShapesTest, ShapesThatCannotBeDrawnAreSkippedWithAWarning) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel, std::string_view msg) { warnings.emplace_back(msg); });
    Shape two = Make(ShapeKind::Polygon, {});
    two.points = {{0, 0}, {1, 0}, {1, 0}};
    Shape bowTie = Make(ShapeKind::Polygon, {});
    bowTie.points = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    const std::vector<Shape> shapes = {two, Make(ShapeKind::Ellipse, {0, 1}), bowTie,
                                       Make(ShapeKind::Rectangle, {1, 1})};
    Mesh m;
    TessellateShapes(shapes, m);
    // The sink refers to the local vector, so it has to be removed before this function returns.
    Log::SetSink(nullptr);
    EXPECT_EQ(warnings.size(), 3u); // once each, not again for the coarser copies
    bool ccw = false;
    EXPECT_NEAR(SolidArea(m, ccw), 1, 1e-5f); // the square is still built
}

// Each coarser copy is meant for half the pixels per unit of the one before: 50, then 25, and so
// on. The area tolerance is 3 percent here because a circle of radius 4 loses more area with fewer
// segments.
TEST(TessellateShapesTest, CoarserCopiesHaveFewerSegmentsAtHalfTheScale) {
    Shape big = Make(ShapeKind::Ellipse, {8, 8});
    Mesh m;
    TessellateShapes(std::vector<Shape>{big}, m, {.pixelsPerUnit = 100});
    int levels = 0;
    float ppu = 100;
    for (const Mesh* at = &m; at->coarser; at = at->coarser.get()) {
        ++levels;
        EXPECT_LT(at->coarser->vertices.size(), at->vertices.size());
        EXPECT_FLOAT_EQ(at->coarserPixelsPerUnit, ppu * 0.5f);
        ppu *= 0.5f;
        bool ccw = false;
        EXPECT_NEAR(SolidArea(*at->coarser, ccw), Mathf::PI * 16, Mathf::PI * 16 * 0.03f);
    }
    EXPECT_EQ(levels, ShapeDetail::kCoarserLevels - 1);
    // Fixed segments give nothing to save.
    big.segments = 40;
    // m still holds the chain from the first call, so a null coarser also shows that old content
    // is cleared.
    TessellateShapes(std::vector<Shape>{big}, m, {.pixelsPerUnit = 100});
    EXPECT_EQ(m.coarser, nullptr);
    // Without anti-aliasing there is no fringe.
    big.segments = 0;
    TessellateShapes(std::vector<Shape>{big}, m, {.antialias = false});
    EXPECT_TRUE(m.fringe.empty());
    for (const Color& c : m.colors)
        EXPECT_EQ(c.a, 1);
}

// Drawn small, a shape uses a coarser copy; its fringe is one pixel wide on screen at any size.
TEST(TessellateShapesTest, DrawingPicksTheCopyForTheSizeAndPlacesFringesInPixels) {
    Screen::SetSize(540, 960);
    // At 100 pixels a unit, the disc of radius 1 is drawn with a radius of 5 and then 400 pixels.
    for (const float scale : {0.05f, 4.0f}) {
        SCOPED_TRACE(scale);
        Scene scene;
        GameObject* camObj = scene.CreateGameObject("cam");
        camObj->transform().SetLocalPosition({0, 0, -10});
        auto* cam = camObj->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 4.8f; // 100 pixels a unit
        cam->clearFlags = CameraClearFlags::SolidColor;
        GameObject* go = scene.CreateGameObject("disc");
        go->transform().SetLocalScale({scale, scale, 1});
        auto* shapes = go->AddComponent<ShapeRenderer>();
        shapes->SetShapes({Make(ShapeKind::Ellipse, {2, 2})});
        RenderSystem system;
        FrameDrawList frame;
        system.Build(frame);
        ASSERT_EQ(frame.passes.size(), 1u);
        const DrawList& list = frame.passes[0].list;
        // The copy drawn has about as many segments as the size on screen needs.
        const float radiusPx = 100 * scale;
        const int wanted = Tessellator::ArcSegments(radiusPx, 2 * Mathf::PI);
        const size_t drawn = list.vertices.size();
        // Allows a solid and a clear vertex per segment plus the centre, with a factor of two
        // because the copies come in steps.
        EXPECT_LE(drawn, static_cast<size_t>(wanted * 2 * 2 + 1)) << drawn;
        // Solid corners half a pixel inside the outline, clear ones half a pixel outside.
        const float cx = 270, cy = 480;
        for (const DrawVertex& v : list.vertices) {
            const float r = std::hypot(v.x - cx, v.y - cy);
            if (r < radiusPx * 0.5f) continue; // the centre
            const float expected = radiusPx + (v.a == 0 ? 0.5f : -0.5f);
            // At radius 5 the tolerance is 0.15, so corners at 4.5 and 5.5 are clearly told apart.
            EXPECT_NEAR(r, expected, 0.05f + radiusPx * 0.02f);
        }
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

} // namespace
