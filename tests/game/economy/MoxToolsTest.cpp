/*
 * Checks small helpers for rounding vectors, reading the clock, measuring distances and writing a
 * vector as JSON.
 */
#include "game/economy/MoxTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "EconomyTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/Json.h"

using engine::Vec2;
using engine::Vec3;
using game::MoxTools;

namespace {

TEST(MoxToolsFormatVec3, RoundsToPlacesOrFloorsAtZero) {
    struct Case {
        Vec3 in;
        int places;
        Vec3 out;
    };
    // Zero or fewer places means floor, so -1.2 becomes -2 and a count of -2 acts like 0. Positive
    // counts round to nearest instead: -1.24 at one place gives -1.2.
    const Case cases[] = {
        {{1.7f, -1.2f, 2.0f}, 0, {1.0f, -2.0f, 2.0f}},
        {{-0.5f, 0.99f, 3.5f}, 0, {-1.0f, 0.0f, 3.0f}},
        {{1.26f, -1.24f, 7.0f}, 1, {1.3f, -1.2f, 7.0f}},
        {{0.125f, 2.375f, -0.625f}, 2, {0.12f, 2.38f, -0.62f}}, // exact halves go to even
        {{3.14159f, 2.71828f, 1.41421f}, 3, {3.142f, 2.718f, 1.414f}},
        {{1.9f, -1.9f, 0.0f}, -2, {1.0f, -2.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vec3 r = MoxTools::FormatVec3(c.in, c.places);
        EXPECT_FLOAT_EQ(r.x, c.out.x) << c.places;
        EXPECT_FLOAT_EQ(r.y, c.out.y) << c.places;
        EXPECT_FLOAT_EQ(r.z, c.out.z) << c.places;
    }
}

TEST(MoxToolsUnixTime, IsTheSystemClockInWholeSeconds) {
    // The clock is read before and after the call, because a second may tick over in between and
    // break an exact comparison.
    std::time_t before = std::time(nullptr);
    int32_t t = MoxTools::GetUnixTimes();
    std::time_t after = std::time(nullptr);
    EXPECT_GE(t, static_cast<int32_t>(before));
    EXPECT_LE(t, static_cast<int32_t>(after));
}

class MoxToolsDistanceTest : public economy_test::SceneTest {};

TEST_F(MoxToolsDistanceTest, MeasuresPointsAndWorldPositions) {
    // The differences are (3, 4) and (2, 3, 6), which give whole lengths: 4 + 9 + 36 = 49, so 7.
    EXPECT_FLOAT_EQ(MoxTools::CalDistance(Vec2(1, 1), Vec2(4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(MoxTools::CalDistance(Vec3(1, 2, 3), Vec3(3, 5, 9)), 7.0f);

    engine::GameObject* parent = scene.CreateGameObject("parent");
    engine::GameObject* a = scene.CreateGameObject("a", parent);
    engine::GameObject* b = scene.CreateGameObject("b");
    // The parent's offset separates world from local positions. From (10, 4, 0) to (13, 0, 0) is
    // 5, while using the local position would give about 13.6.
    parent->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalPosition({0, 4, 0});
    b->transform().SetPosition({13, 0, 0});
    // a sits at (10, 4, 0) in the world, not at its local (0, 4, 0).
    EXPECT_FLOAT_EQ(MoxTools::CalDistance(*a, *b), 5.0f);
}

TEST(MoxToolsGetVec3, IsAJsonArrayOfTheThreeComponents) {
    // Parsing the text instead of comparing it leaves the spelling of numbers free. The components
    // are exact in binary, so they survive the change from float to double.
    auto j = engine::Json::Parse(MoxTools::GetVec3({1.5f, -2.0f, 0.25f}));
    ASSERT_TRUE(j && j->IsArray());
    ASSERT_EQ(j->Size(), 3u);
    EXPECT_DOUBLE_EQ(j->At(0).AsNumber(), 1.5);
    EXPECT_DOUBLE_EQ(j->At(1).AsNumber(), -2.0);
    EXPECT_DOUBLE_EQ(j->At(2).AsNumber(), 0.25);
}

} // namespace
