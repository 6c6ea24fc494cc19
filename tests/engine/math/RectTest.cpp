/*
 * Checks the edges derived from a rectangle's position and size, and the containment and overlap
 * rules built on them. Min edges count as inside and max edges as outside, so rectangles laid side
 * by side do not share points or overlap. A negative size describes the same area from the
 * opposite corner.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, DerivedEdgesCentreAndSize) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMin(), 1);
    EXPECT_EQ(r.xMax(), 5);
    EXPECT_EQ(r.yMin(), 2);
    EXPECT_EQ(r.yMax(), 8);
    EXPECT_EQ(r.center(), Vec2(3, 5));
    EXPECT_EQ(r.size(), Vec2(4, 6));
    EXPECT_EQ(r.min(), Vec2(1, 2));
    EXPECT_EQ(r.max(), Vec2(5, 8));
}

TEST(RectTest, MinMaxRectAndSetCenterKeepSize) {
    EXPECT_EQ(Rect::MinMaxRect(-1, -2, 3, 4), Rect(-1, -2, 4, 6));
    EXPECT_EQ(Rect::MinMaxRect(Vec2(-1, -2), Vec2(3, 4)), Rect(-1, -2, 4, 6));

    Rect r(0, 0, 2, 4);
    r.SetCenter({10, 10});
    // Half the size is taken off the new centre: 10 - 2 / 2 = 9 and 10 - 4 / 2 = 8.
    EXPECT_EQ(r, Rect(9, 8, 2, 4));
    EXPECT_NE(r, Rect(9, 8, 2, 5));
}

TEST(RectTest, NegativeSizeStillGivesOrderedEdges) {
    // The opposite corner is (5 - 2, 5 - 3) = (3, 2), so min and max have to swap roles for
    // Contains to work.
    Rect r(5, 5, -2, -3); // corners given "backwards"
    EXPECT_EQ(r.min(), Vec2(3, 2));
    EXPECT_EQ(r.max(), Vec2(5, 5));
    EXPECT_TRUE(r.Contains({4, 3}));
}

TEST(RectTest, ContainsIncludesMinEdgesExcludesMaxEdges) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{5, 2.5f}, true},  {{0, 0}, true},       {{0, 4.99f}, true},
        {{9.99f, 0}, true}, {{10, 2}, false},     {{5, 5}, false},
        {{10, 5}, false},   {{-0.01f, 2}, false}, {{5, -0.01f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.p), c.inside) << "point (" << c.p.x << ", " << c.p.y << ")";
}

TEST(RectTest, OverlapsIsStrictAndSymmetric) {
    const Rect a(0, 0, 10, 10);
    struct Case {
        Rect b;
        bool overlaps;
        const char* what;
    };
    const Case cases[] = {
        {Rect(5, 5, 10, 10), true, "partial"},
        {Rect(2, 2, 1, 1), true, "inside"},
        {Rect(-5, -5, 20, 20), true, "encloses"},
        {Rect(10, 0, 5, 10), false, "touches right edge"},
        {Rect(0, 10, 10, 5), false, "touches top edge"},
        {Rect(-5, 0, 5, 10), false, "touches left edge"},
        {Rect(10, 10, 1, 1), false, "touches corner"},
        {Rect(9.9f, 9.9f, 1, 1), true, "just over the corner"},
        {Rect(20, 20, 1, 1), false, "far away"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.Overlaps(c.b), c.overlaps) << c.what;
        // Swapping the operands must not change the answer, even where one rectangle encloses the
        // other.
        EXPECT_EQ(c.b.Overlaps(a), c.overlaps) << c.what << " (swapped)";
    }
}

} // namespace
} // namespace engine
