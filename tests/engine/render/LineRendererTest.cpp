/*
 * Checks the width and colour that a line renderer gives each of its points, read back from the
 * mesh it builds. Each case sets the positions and style on the same line, and Shape then turns
 * the strip's vertices into one width and one red value per point. Both should follow the distance
 * covered along the line, not the index of the point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

class LineRendererTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject* go = scene.CreateGameObject("aim");
    LineRenderer* line = go->AddComponent<LineRenderer>();

    // Width and red channel at each point of a line along the x axis (whose strip spreads
    // straight up and down).
    void Shape(std::vector<float>& widths, std::vector<float>& reds) {
        Mat4 m;
        const Mesh* mesh = line->GetGeometry(m);
        widths.clear();
        reds.clear();
        // Each point yields two neighbouring vertices, the upper one first, so their difference in
        // y is the full width.
        for (size_t i = 0; i + 1 < mesh->vertices.size(); i += 2) {
            widths.push_back(mesh->vertices[i].y - mesh->vertices[i + 1].y);
            reds.push_back(mesh->colors[i].r);
        }
    }
};

TEST_F(LineRendererTest, WidthAndColourFollowTheShareOfTheLength) {
    struct Case {
        const char* name;
        std::vector<float> xs;
        bool curve, gradient;
        std::vector<float> widths, reds;
    };
    // Width 0 -> 4 (or the curve 1 -> 3), times 2; red 0 -> 1 (or the gradient 1 -> 0).
    const Case cases[] = {
        {"uneven spacing", {0, 1, 4}, false, false, {0, 2, 8}, {0, 0.25f, 1}},
        {"all points in one place", {2, 2, 2}, false, false, {0, 4, 8}, {0, 0.5f, 1}},
        {"curve and gradient win", {0, 3, 4}, true, true, {2, 5, 6}, {1, 0.25f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> pts;
        for (float x : c.xs)
            pts.push_back({x, 0, 0});
        line->SetPositions(pts);
        line->startWidth = 0;
        line->endWidth = 4;
        line->widthMultiplier = 2;
        // An empty curve, like the empty gradient below, hands control back to the start and end
        // values. Both are assigned in every case because the line is shared.
        line->widthCurve = c.curve ? Curve::Linear(0, 1, 1, 3) : Curve();
        line->startColor = Color::black;
        line->endColor = Color::red;
        line->colorGradient =
            c.gradient ? Gradient::TwoColor(Color::red, Color::black) : Gradient();
        std::vector<float> widths, reds;
        Shape(widths, reds);
        ASSERT_EQ(widths.size(), c.widths.size());
        for (size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], c.widths[i], 1e-4f) << "point " << i;
            EXPECT_NEAR(reds[i], c.reds[i], 1e-4f) << "point " << i;
        }
    }
}

} // namespace
