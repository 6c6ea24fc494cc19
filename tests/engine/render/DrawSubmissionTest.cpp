// What the drawer hands a software rasteriser: hidden triangles left out, opaque and
// translucent runs apart, thin translucent triangles and gentle blends in tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DrawSubmission.h"

using namespace engine;

namespace {

constexpr float kW = 320, kH = 240;

void Tri(DrawList& list, DrawVertex a, DrawVertex b, DrawVertex c) {
    const DrawVertex v[3] = {a, b, c};
    const uint32_t idx[3] = {0, 1, 2};
    list.AddTriangles(v, 3, idx, 3);
}

DrawVertex V(float x, float y, uint8_t r, uint8_t a = 255) {
    return {x, y, r, r, r, a};
}

// Two strips across the view, then what is drawn over them.
void Strips(DrawList& list) {
    Tri(list, V(0, 0, 50), V(kW, 0, 50), V(kW, 120, 50));
    Tri(list, V(0, 0, 50), V(kW, 120, 50), V(0, 120, 50));
    Tri(list, V(0, 120, 60), V(kW, 120, 60), V(kW, kH, 60));
    Tri(list, V(0, 120, 60), V(kW, kH, 60), V(0, kH, 60));
}

TEST(DrawSubmission, OnlyOpaqueUnclippedCoversHideWhatIsDrawnBefore) {
    struct Case {
        const char* name;
        uint8_t coverAlpha;
        bool clipped;
        bool partial; // the cover leaves the bottom rows open
        uint32_t hidden;
    } cases[] = {
        {"opaque cover", 255, false, false, 4},
        {"translucent cover", 200, false, false, 0},
        {"clipped cover", 255, true, false, 0},
        {"cover short of the bottom", 255, false, true, 2}, // the upper strip only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        Strips(list);
        if (c.clipped) list.PushClip(0, 0, kW, kH);
        // Two triangles of one mesh meet on a slanted edge; their union covers the view.
        const float bottom = c.partial ? 200 : 2 * kH;
        Tri(list, V(-50, -50, 90, c.coverAlpha), V(kW + 50, -50, 91, c.coverAlpha),
            V(kW + 50, bottom, 92, c.coverAlpha));
        Tri(list, V(-50, -50, 90, c.coverAlpha), V(kW + 50, bottom, 92, c.coverAlpha),
            V(-50, bottom, 93, c.coverAlpha));
        DrawSubmission plan;
        plan.Plan(list, 0, 0, kW, kH);
        EXPECT_EQ(plan.hiddenTriangles(), c.hidden);
        // The cover itself is always drawn.
        size_t drawn = 0;
        for (const DrawSubmission::Run& r : plan.runs())
            drawn += r.rect ? 1 : r.indexCount / 3;
        EXPECT_GE(drawn, 2u);
    }
}

TEST(DrawSubmission, OpaqueAndTranslucentRunsKeepTheDrawingOrder) {
    DrawList list;
    Tri(list, V(10, 10, 200), V(40, 10, 10), V(10, 40, 100));                // opaque, steep
    Tri(list, V(50, 10, 200, 100), V(80, 10, 10, 100), V(50, 40, 100, 100)); // translucent
    Tri(list, V(90, 10, 200), V(120, 10, 10), V(90, 40, 100));               // opaque
    DrawSubmission plan;
    plan.Plan(list, 0, 0, kW, kH);
    ASSERT_EQ(plan.runs().size(), 3u);
    EXPECT_TRUE(plan.runs()[0].opaque);
    EXPECT_FALSE(plan.runs()[1].opaque);
    EXPECT_TRUE(plan.runs()[2].opaque);
    for (const DrawSubmission::Run& r : plan.runs()) {
        EXPECT_FALSE(r.piece);
        EXPECT_EQ(r.indexCount, 3u);
    }
    // Small, steep blends go through untouched, colours and all.
    const auto& v = plan.vertices();
    EXPECT_EQ(v[plan.indices()[1]].r, 10);
}

TEST(DrawSubmission, ThinRaysAndGentleBlendsAreTiledIntoDisjointTilesThatHugThem) {
    struct Case {
        const char* name;
        DrawVertex a, b, c;
        bool flat; // pieces in one colour each
    } cases[] = {
        {"translucent ray", V(10, -40, 200, 40), V(40, -40, 190, 30), V(290, 300, 210, 0), false},
        {"gentle opaque blend", V(-900, -300, 60), V(1200, -300, 14), V(160, 1500, 40), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        Tri(list, c.a, c.b, c.c);
        DrawSubmission plan;
        plan.Plan(list, 0, 0, kW, kH);
        ASSERT_GT(plan.runs().size(), 4u);
        double tiles = 0;
        std::vector<std::vector<int>> owner(static_cast<size_t>(kH), std::vector<int>(320, -1));
        for (size_t i = 0; i < plan.runs().size(); ++i) {
            const DrawSubmission::Run& r = plan.runs()[i];
            ASSERT_TRUE(r.piece);
            ASSERT_GE(r.tileX, 0);
            ASSERT_GE(r.tileY, 0);
            ASSERT_LE(r.tileX + r.tileW, kW);
            ASSERT_LE(r.tileY + r.tileH, kH);
            tiles += static_cast<double>(r.tileW) * r.tileH;
            for (int y = r.tileY; y < r.tileY + r.tileH; ++y)
                for (int x = r.tileX; x < r.tileX + r.tileW; ++x) {
                    ASSERT_EQ(owner[y][x], -1) << "tiles overlap at " << x << "," << y;
                    owner[y][x] = static_cast<int>(i);
                }
            if (c.flat && !r.rect) {
                const auto& v = plan.vertices();
                const uint32_t* t = plan.indices().data() + r.firstIndex;
                EXPECT_EQ(v[t[0]].r, v[t[1]].r);
                EXPECT_EQ(v[t[0]].r, v[t[2]].r);
            }
        }
        if (c.flat) {
            // The whole view is covered, most of it by plain fills.
            EXPECT_EQ(tiles, static_cast<double>(kW * kH));
            const auto rects = std::count_if(plan.runs().begin(), plan.runs().end(),
                                             [](const auto& r) { return r.rect; });
            EXPECT_GT(rects, 0);
        } else {
            // The ray's box is most of the screen; its tiles are a fraction of that.
            EXPECT_LT(tiles, 0.4 * kW * kH);
        }
    }
}

} // namespace
