/*
 * Checks small helpers for easing, grid cells, lists, enum names, vectors and scene objects
 * against worked values. Where a test runs a table of cases, SCOPED_TRACE names the failing row.
 * The random draw seeds the global generator first, and the scene helpers get a scene of their own
 * from a fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/util/TideUtils.h"
#include "game/util/Utils.h"
#include "game/util/Vec2Int.h"

using engine::Vec2;
using engine::Vec3;
using game::Vec2Int;
namespace TideUtils = game::TideUtils;

namespace {

TEST(SmoothStepTest, ClampsAndEasesBetweenTheEnds) {
    struct Case {
        float a, b, t, expected;
    };
    // The curve is a + (b - a) * t * t * (3 - 2 * t), with t held to 0..1. For t = 0.25 the factor
    // is 0.0625 * 2.5 = 0.15625, so 0 to 10 gives 1.5625 and 10 to 0 gives 8.4375.
    const Case cases[] = {
        {0, 10, -1, 0},          {0, 10, 0, 0},          {0, 10, 0.25f, 1.5625f},
        {0, 10, 0.5f, 5},        {0, 10, 1, 10},         {0, 10, 3, 10},
        {10, 0, 0.25f, 8.4375f}, {-2, 2, 0.75f, 1.375f}, {4, 4, 0.3f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.t);
        EXPECT_NEAR(game::Utils::SmoothStep(c.a, c.b, c.t), c.expected, 1e-5);
    }
}

TEST(Vec2IntTest, GridArithmetic) {
    EXPECT_EQ(Vec2Int(3, -2) - Vec2Int(5, 4), Vec2Int(-2, -6));
    EXPECT_EQ(Vec2Int(-3, 2) * Vec2(10.5f, 4), Vec2(-31.5f, 8));
    EXPECT_EQ(Vec2Int() * Vec2(7, 7), Vec2(0, 0));

    // Grid cells as keys: mirrored and negative cells stay distinct.
    std::unordered_set<Vec2Int> cells;
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            cells.insert({x, y});
    EXPECT_EQ(cells.size(), 49u);
    // The set would count 49 cells even if hashes collided, since equality settles that. These two
    // lines check that the hash itself depends on the order of x and y.
    EXPECT_NE(std::hash<Vec2Int>()({1, 2}), std::hash<Vec2Int>()({2, 1}));
    EXPECT_NE(std::hash<Vec2Int>()({-1, 0}), std::hash<Vec2Int>()({0, -1}));
}

TEST(TideUtilsTest, ListHelpers) {
    struct Case {
        std::vector<int> list;
        size_t index;
        int taken;
        std::vector<int> rest;
    };
    const Case cases[] = {
        {{7}, 0, 7, {}},
        {{1, 2, 3}, 0, 1, {2, 3}},
        {{1, 2, 3}, 1, 2, {1, 3}},
        {{1, 2, 3}, 2, 3, {1, 2}},
    };
    // The case is copied because GetAndRemove shortens the list it is given. The rest keeps its
    // order: taking index 0 of 1, 2, 3 leaves 2, 3, not 3, 2 as moving the last element into the
    // gap would.
    for (Case c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(TideUtils::GetAndRemove(c.list, c.index), c.taken);
        EXPECT_EQ(c.list, c.rest);
    }
    std::vector<std::string> stack{"a", "b", "c"};
    EXPECT_EQ(TideUtils::Pop(stack), "c");
    EXPECT_EQ(TideUtils::Pop(stack), "b");
    EXPECT_EQ(stack, (std::vector<std::string>{"a"}));
}

TEST(TideUtilsTest, GetRandomDrawsEveryElementAndNothingElse) {
    // The fixed seed makes the draws repeatable, and 200 of them leave almost no chance of missing
    // one of four elements.
    engine::Random::InitState(1234);
    const std::vector<int> list{10, 20, 30, 40};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(TideUtils::GetRandom(list));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));
    EXPECT_EQ(TideUtils::GetRandom(std::vector<int>{5}), 5);
}

enum class Biome { Reef, DeepSea, Arctic };
// C++ keeps no enumerator names at run time, so ParseEnum is given this table; a new Biome needs a
// row here to be parsed.
constexpr std::pair<std::string_view, Biome> kBiomes[] = {
    {"Reef", Biome::Reef}, {"DeepSea", Biome::DeepSea}, {"Arctic", Biome::Arctic}};

TEST(TideUtilsTest, ParseEnumIgnoresCase) {
    struct Case {
        const char* text;
        std::optional<Biome> expected;
    };
    // A match needs the whole name: Deep is too short, DeepSeas too long, and a leading space is
    // not trimmed. Without a match the result is nullopt.
    const Case cases[] = {
        {"Reef", Biome::Reef},       {"deepsea", Biome::DeepSea}, {"ARCTIC", Biome::Arctic},
        {"dEePsEa", Biome::DeepSea}, {"Deep", std::nullopt},      {"DeepSeas", std::nullopt},
        {"", std::nullopt},          {" Reef", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TideUtils::ParseEnum(c.text, kBiomes), c.expected);
    }
}

TEST(TideUtilsTest, VectorHelpers) {
    EXPECT_EQ(TideUtils::xy(Vec3{1, 2, 3}), (Vec2{1, 2}));
    EXPECT_EQ(TideUtils::asVec3(Vec2{4, 5}), (Vec3{4, 5, 0}));
    EXPECT_EQ(TideUtils::asVec3(Vec2{4, 5}, -2), (Vec3{4, 5, -2}));
    EXPECT_EQ(TideUtils::ScaleVec(Vec3{1, -2, 3}, Vec3{2, 3, -1}), (Vec3{2, -6, -3}));
    EXPECT_EQ(TideUtils::ScaleVec(Vec2{1, -2}, Vec2{0.5f, 4}), (Vec2{0.5f, -8}));
}

class UtilSceneTest : public ::testing::Test {
protected:
    engine::Scene scene;
};

TEST_F(UtilSceneTest, ChangeLayersReachesEveryDescendantActiveOrNot) {
    engine::GameObject* root = scene.CreateGameObject("root");
    engine::GameObject* child = scene.CreateGameObject("child", root);
    engine::GameObject* hidden = scene.CreateGameObject("hidden", child);
    hidden->SetActive(false);
    // This object has no parent, so it lies outside root's tree and must keep layer 0.
    engine::GameObject* sibling = scene.CreateGameObject("sibling");
    TideUtils::ChangeLayersRecursively(*root, 6);
    EXPECT_EQ(root->layer, 6);
    EXPECT_EQ(child->layer, 6);
    EXPECT_EQ(hidden->layer, 6);
    EXPECT_EQ(sibling->layer, 0);
}

TEST_F(UtilSceneTest, ParentAndResetTransformPutsTheChildOnTheParent) {
    engine::GameObject* parent = scene.CreateGameObject("parent");
    // Parent and child both start moved, turned and scaled, so reparenting that kept the world
    // pose would show in the local values. A zero local position puts the child at 10, 5 whatever
    // the parent's rotation and scale.
    parent->transform().SetPosition({10, 5, 1});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 2});
    engine::GameObject* child = scene.CreateGameObject("child");
    child->transform().SetPosition({-4, 3, 0});
    child->transform().SetLocalEulerAngles({0, 0, 30});
    child->transform().SetLocalScale({0.5f, 3, 1});

    game::Utils::ParentAndResetTransform(*child, *parent);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(child->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(child->transform().localEulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_EQ(child->transform().localScale(), (Vec3{1, 1, 1}));
    Vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 5, 1e-5);
}

} // namespace
