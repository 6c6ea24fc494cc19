/*
 * Checks the triangle meshes that Image and ShapeTessellator produce by measuring them rather than
 * comparing vertices. Stats reduces a mesh to area, centroid and bounds, so a test can state how
 * much is covered and where without fixing how the shape is cut into triangles. The Image tests
 * change fields on one image and ask for its mesh again, while the last test calls the tessellator
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UiFixture.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeTessellator.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

struct MeshStats {
    float area = 0;
    Vec2 centroid;
    Rect bounds;
};

// Adds up the triangles' areas and weights each triangle's centre by its area. Overlapping
// triangles count twice, so an area that matches the expected one also speaks against overlaps.
MeshStats Stats(const ShapeTessellator::Mesh& m) {
    MeshStats s;
    Vec2 weighted;
    // Start values beyond any test coordinate, so the first vertex replaces them. A mesh without
    // vertices leaves them inverted, and its bounds mean nothing.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec2 a = m.vertices[m.indices[i]].p, b = m.vertices[m.indices[i + 1]].p,
                   c = m.vertices[m.indices[i + 2]].p;
        // Half the cross product of two edges; the absolute value makes the winding order
        // irrelevant.
        const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        s.area += area;
        weighted += (a + b + c) * (area / 3);
    }
    for (const auto& v : m.vertices) {
        x0 = std::min(x0, v.p.x), y0 = std::min(y0, v.p.y);
        x1 = std::max(x1, v.p.x), y1 = std::max(y1, v.p.y);
    }
    // An empty mesh has no centre, and the test avoids dividing by zero.
    if (s.area > 0) s.centroid = weighted / s.area;
    s.bounds = Rect::MinMaxRect(x0, y0, x1, y1);
    return s;
}

class ImageFixture : public UiFixture {
protected:
    Image* image = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        // 200 x 100 units centred on its pivot: local x in [-100, 100], y in [-50, 50].
        image = Box("img", nullptr, {540, 960}, {200, 100})->AddComponent<Image>();
    }
};

TEST_F(ImageFixture, FillKeepsTheRightShareOnTheRightSide) {
    using M = Image::FillMethod;
    // One fill setting with the share of the rectangle it should cover and the centre of that
    // share. Area alone would not tell a left fill from a right one; the centroid does.
    struct Case {
        const char* what;
        M method;
        int origin;
        bool clockwise;
        float amount;
        float areaShare;
        Vec2 centroid; // in the unit square of the rectangle
    };
    // The centroids follow from simple shapes, with y pointing up. For three quarters clockwise
    // from the bottom, the bottom-right quadrant is missing: x is (0.5 - 0.25 * 0.75) / 0.75 =
    // 0.4167, which is 0.5 - 1/12, and y is (0.5 - 0.25 * 0.25) / 0.75 = 0.5833.
    const Case cases[] = {
        {"horizontal from the left",
         M::Horizontal,
         Image::Left,
         true,
         0.25f,
         0.25f,
         {0.125f, 0.5f}},
        {"horizontal from the right",
         M::Horizontal,
         Image::Right,
         true,
         0.25f,
         0.25f,
         {0.875f, 0.5f}},
        {"vertical from the bottom", M::Vertical, Image::Bottom, true, 0.5f, 0.5f, {0.5f, 0.25f}},
        {"vertical from the top", M::Vertical, Image::Top, true, 0.1f, 0.1f, {0.5f, 0.95f}},
        // Half a corner fill is one triangle of the diagonal; clockwise starts at the side edge.
        {"radial90 bottom-left clockwise",
         M::Radial90,
         Image::BottomLeft,
         true,
         0.5f,
         0.5f,
         {1 / 3.f, 2 / 3.f}},
        {"radial90 bottom-left ccw",
         M::Radial90,
         Image::BottomLeft,
         false,
         0.5f,
         0.5f,
         {2 / 3.f, 1 / 3.f}},
        {"radial90 top-right clockwise",
         M::Radial90,
         Image::TopRight,
         true,
         0.5f,
         0.5f,
         {2 / 3.f, 1 / 3.f}},
        {"radial180 bottom clockwise",
         M::Radial180,
         Image::Bottom180,
         true,
         0.5f,
         0.5f,
         {0.25f, 0.5f}},
        {"radial360 bottom clockwise, a quarter",
         M::Radial360,
         Image::Bottom360,
         true,
         0.25f,
         0.25f,
         {0.25f, 0.25f}},
        {"radial360 top ccw, a quarter",
         M::Radial360,
         Image::Top360,
         false,
         0.25f,
         0.25f,
         {0.25f, 0.75f}},
        {"radial360 bottom clockwise, three quarters",
         M::Radial360,
         Image::Bottom360,
         true,
         0.75f,
         0.75f,
         {0.5f - 1 / 12.f, 0.5f + 1 / 12.f}},
        {"empty", M::Radial360, Image::Bottom360, true, 0, 0, {0, 0}},
        {"over-full is full", M::Horizontal, Image::Left, true, 1.5f, 1, {0.5f, 0.5f}},
    };
    image->type = Image::Type::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const MeshStats s = Stats(image->mesh());
        EXPECT_NEAR(s.area / (200 * 100), c.areaShare, 1e-3f) << c.what;
        // The empty case covers nothing, so it has no centroid to compare.
        if (c.areaShare > 0) {
            // Maps local coordinates to the unit square. A left quarter spans x from -100 to -50,
            // so its centre -75 becomes 25 / 200 = 0.125.
            const Vec2 unit{(s.centroid.x + 100) / 200, (s.centroid.y + 50) / 100};
            EXPECT_NEAR(unit.x, c.centroid.x, 2e-3f) << c.what;
            EXPECT_NEAR(unit.y, c.centroid.y, 2e-3f) << c.what;
        }
    }
}

TEST_F(ImageFixture, FillClipsTheSpriteShapeNotItsBox) {
    auto sprite = std::make_shared<Sprite>();
    sprite->shape = Sprite::Shape::Ellipse;
    image->sprite = sprite;
    const float full = Stats(image->mesh()).area;
    // An ellipse fills pi/4 of its box, about 0.785; the tolerance leaves room for its
    // straight-edged approximation.
    EXPECT_NEAR(full / (200 * 100), Mathf::PI / 4, 0.01f);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    const MeshStats half = Stats(image->mesh());
    EXPECT_NEAR(half.area, full / 2, full * 1e-3f);
    // The cut runs through local x = 0, so nothing of the left half may reach past it.
    EXPECT_LE(half.bounds.xMax(), 1e-3f);
}

TEST_F(ImageFixture, PreserveAspectFitsTheSpriteAroundThePivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->nativeSize = {50, 50};
    image->sprite = sprite;
    EXPECT_EQ(image->DrawRect(), Rect(-100, -50, 200, 100));
    image->preserveAspect = true;
    // A square sprite in a 200 x 100 box is limited by the height, giving 100 x 100. With the
    // pivot in the middle, the spare 100 units of width are split evenly, so x starts at -50.
    EXPECT_EQ(image->DrawRect(), Rect(-50, -50, 100, 100));
    image->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
    EXPECT_EQ(image->DrawRect(), Rect(0, -50, 100, 100)); // stays at the pivot's edge
    EXPECT_NEAR(Stats(image->mesh()).area, 100 * 100, 1e-2f);
}

TEST(ShapeTessellatorTest, ConcavePolygonsAndOutlinesCoverTheirArea) {
    Sprite l; // an L: the unit square minus its top-right quarter
    l.shape = Sprite::Shape::Polygon;
    l.points = {{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}};
    ShapeTessellator::Mesh m;
    ShapeTessellator::Build(l, Rect(0, 0, 100, 100), 1, m);
    // Three quarters of 100 x 100. Filling across the notch from corner to corner would add 1250
    // and give 8750.
    EXPECT_NEAR(Stats(m).area, 7500, 1e-2f);

    // Clockwise input gives the same fill.
    std::reverse(l.points.begin(), l.points.end());
    m.Clear();
    ShapeTessellator::Build(l, Rect(0, 0, 100, 100), 1, m);
    EXPECT_NEAR(Stats(m).area, 7500, 1e-2f);

    // The outline is a band just inside the edge, in its own colour, on top of the fill.
    Sprite box;
    box.outlineWidth = 10;
    box.outlineColor = Color::red;
    m.Clear();
    ShapeTessellator::Build(box, Rect(0, 0, 100, 100), 1, m);
    float band = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        // The first vertex's colour stands for the whole triangle, which separates the red band
        // from the fill beneath it.
        if (!(a.c == Color::red)) continue;
        const Vec2 p = a.p, q = m.vertices[m.indices[i + 1]].p, r = m.vertices[m.indices[i + 2]].p;
        band += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    // A 10-unit band on all four sides leaves an 80 x 80 middle, so the band covers 10000 - 6400 =
    // 3600.
    EXPECT_NEAR(band, 100 * 100 - 80 * 80, 1e-2f);
}

} // namespace
