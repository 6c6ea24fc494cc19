// The sweep of one shape against another, without a world: where it stops, which way the
// normal faces, and what counts as a miss.
#include <gtest/gtest.h>

#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/ShapeSweep.h"

namespace {

using engine::SweepHit;
using engine::Vec2;

// Absolute tolerance for distances and points. It has to stay under 0.003, or the case that starts
// closer than Box2D's skin would also pass with a hit reported at 0.
constexpr float kEps = 2e-3f;

struct Shape {
    enum Kind { Box, Circle } kind;
    Vec2 at;
    float half; // half the side of a box, the radius of a circle
};

// Holds both kinds of shape by value and uses only one. The reference from shape() points into
// this object, so a Built must outlive every use of it.
struct Built {
    b2PolygonShape box;
    b2CircleShape circle;
    b2Transform xf;
    const b2Shape& shape() const {
        // The vertex count tells the two kinds apart: Build leaves it at 0 for a circle, while
        // SetAsBox raises it to 4.
        return box.m_count > 0 ? static_cast<const b2Shape&>(box) : circle;
    }
};

Built Build(const Shape& s) {
    Built b;
    b.box.m_count = 0;
    if (s.kind == Shape::Box) {
        b.box.SetAsBox(s.half, s.half);
        // A polygon starts with Box2D's skin radius, which SetAsBox leaves alone. With it at zero
        // the surface lies exactly at the half side, so the distances below are plain differences
        // between faces.
        b.box.m_radius = 0;
    } else {
        b.circle.m_radius = s.half;
    }
    b.xf.Set({s.at.x, s.at.y}, 0);
    return b;
}

struct Case {
    const char* name;
    Shape target, caster;
    Vec2 dir;
    float distance;
    bool hit;
    float at;    // distance of the hit
    Vec2 normal; // checked unless x is NaN
    Vec2 point;  // checked unless x is NaN
};

// Marks a component that has no single right answer. NaN is not equal even to itself, hence the
// isnan tests in the loop. In a normal a NaN x skips both components, while in a point x and y are
// skipped one by one.
constexpr float kAny = NAN;

TEST(ShapeSweep, StopsAtTheSurfaceOrMisses) {
    const Shape unitBox{Shape::Box, {0, 0}, 0.5f};
    // Makes the diagonal direction unit length, so its distance is in world units: the corner at
    // (0.5, 0.5) travels to (2.5, 2.5), which is 2 * sqrt(2), about 2.83.
    const float diag = std::sqrt(0.5f);
    // Expected distances are the gap between facing surfaces. Head-on, the caster's right face at
    // 0.5 meets the target's left face at 1.5 after 1. From above, the box's underside at -0.5
    // meets the circle's top at -2 after 1.5. Where two flat faces meet, y is left open because
    // any height along them would do.
    const Case cases[] = {
        {"box head-on",
         {Shape::Box, {2, 0}, 0.5f},
         unitBox,
         {1, 0},
         10,
         true,
         1,
         {-1, 0},
         {1.5f, kAny}},
        {"circle against circle",
         {Shape::Circle, {3, 0}, 0.5f},
         {Shape::Circle, {0, 0}, 0.5f},
         {1, 0},
         10,
         true,
         2,
         {-1, 0},
         {2.5f, 0}},
        {"box against a circle from above",
         {Shape::Circle, {0, -3}, 1},
         unitBox,
         {0, -1},
         10,
         true,
         1.5f,
         {0, 1},
         {0, -2}},
        {"overlapping at the start: 0, against the sweep, nearest the origin",
         {Shape::Box, {0.9f, 0}, 0.5f},
         unitBox,
         {1, 0},
         10,
         true,
         0,
         {-1, 0},
         {0.4f, 0}},
        {"overlapping with no distance to go",
         {Shape::Box, {0.9f, 0}, 0.5f},
         unitBox,
         {0, 1},
         0,
         true,
         0,
         {0, -1},
         {0.4f, 0}},
        {"closer than Box2D's skin",
         {Shape::Box, {1.003f, 0}, 0.5f},
         unitBox,
         {1, 0},
         1,
         true,
         0.003f,
         {-1, 0},
         {0.503f, kAny}},
        {"diagonal onto a corner",
         {Shape::Box, {3, 3}, 0.5f},
         unitBox,
         {diag, diag},
         10,
         true,
         2 * std::sqrt(2.0f),
         {kAny, 0},
         {2.5f, 2.5f}},
        {"reaching exactly the surface",
         {Shape::Box, {2, 0}, 0.5f},
         unitBox,
         {1, 0},
         1,
         true,
         1,
         {-1, 0},
         {1.5f, kAny}},
        {"short of the surface",
         {Shape::Box, {2, 0}, 0.5f},
         unitBox,
         {1, 0},
         0.9f,
         false,
         0,
         {},
         {}},
        {"passing beside", {Shape::Box, {2, 1.1f}, 0.5f}, unitBox, {1, 0}, 10, false, 0, {}, {}},
        {"moving away from a near box",
         {Shape::Box, {1.003f, 0}, 0.5f},
         unitBox,
         {-1, 0},
         1,
         false,
         0,
         {},
         {}},
        {"apart with no distance to go",
         {Shape::Box, {2, 0}, 0.5f},
         unitBox,
         {1, 0},
         0,
         false,
         0,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built target = Build(c.target);
        const Built caster = Build(c.caster);
        SweepHit h;
        const bool hit = engine::SweepShape(target.shape(), target.xf, caster.shape(), caster.xf,
                                            c.caster.at, c.dir, c.distance, h);
        // An assertion rather than an expectation: a wrong verdict ends the whole test here, so
        // the cases after it do not run.
        ASSERT_EQ(hit, c.hit);
        if (!hit) continue;
        EXPECT_NEAR(h.distance, c.at, kEps);
        // Compared without tolerance. The case that reaches exactly the surface has both values at
        // 1, so even a rounding error upwards would fail.
        EXPECT_LE(h.distance, c.distance) << "never past the end of the sweep";
        if (!std::isnan(c.normal.x)) {
            EXPECT_NEAR(h.normal.x, c.normal.x, 1e-3f);
            EXPECT_NEAR(h.normal.y, c.normal.y, 1e-3f);
        }
        // Checked for every hit, including the corner case whose direction is left open.
        EXPECT_NEAR(h.normal.Length(), 1, 1e-3f);
        if (!std::isnan(c.point.x)) {
            EXPECT_NEAR(h.point.x, c.point.x, kEps);
        }
        if (!std::isnan(c.point.y)) {
            EXPECT_NEAR(h.point.y, c.point.y, kEps);
        }
    }
}

// The boxes slide without turning, so the whole path counts and not just its two ends. Off the
// diagonal, the bounds of the path run from -0.5 to 10.5 on both axes and do overlap the box, but
// by the time the caster's right edge reaches x = 8 it is at y 7 to 8, far above the box's top at
// 0. Touching edges count as meeting, as at x = 0.5 without any movement.
TEST(ShapeSweep, SweptBoxesMeetOnlyWhereTheSweepReaches) {
    const b2AABB caster{{-0.5f, -0.5f}, {0.5f, 0.5f}};
    struct BoxCase {
        const char* name;
        b2Vec2 move;
        b2AABB box;
        bool meet;
    } cases[] = {
        {"ahead on the line", {10, 0}, {{4, -0.5f}, {5, 0.5f}}, true},
        {"beyond the end", {3, 0}, {{4, -0.5f}, {5, 0.5f}}, false},
        {"in the swept box but off a diagonal", {10, 10}, {{8, -1}, {9, 0}}, false},
        {"on the diagonal", {10, 10}, {{5, 5}, {6, 6}}, true},
        {"touching at the start without moving", {0, 0}, {{0.5f, 0}, {1, 1}}, true},
        {"apart without moving", {0, 0}, {{0.6f, 0}, {1, 1}}, false},
    };
    for (const BoxCase& c : cases)
        EXPECT_EQ(engine::SweptBoxesMeet(caster, c.move, c.box), c.meet) << c.name;
}

} // namespace
