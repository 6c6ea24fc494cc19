// World and local placement under parents that turn and mirror: the world position a child
// lands at (worked out by hand: scale, then rotate, then move, parent by parent), and the
// round trips world -> local -> world for position, rotation and scale, including
// re-parenting that keeps the world placement.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

using namespace engine;

namespace {

struct Placement {
    Vec3 position;
    Vec3 euler;
    Vec3 scale{1, 1, 1};
};

void Apply(Transform& t, const Placement& p) {
    t.SetLocalPosition(p.position);
    t.SetLocalEulerAngles(p.euler);
    t.SetLocalScale(p.scale);
}

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    constexpr float kEps = 1e-4f;
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

Vec3 Dir(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r), 0};
}

TEST(TransformTableTest, WorldAndLocalRoundTripUnderTurnedAndMirroredParents) {
    struct Case {
        const char* name;
        Placement grandparent;
        Placement parent;
        Vec3 childWorld; // where a child at local (1, 2, 0) ends up
    };
    const Case cases[] = {
        {"moved and scaled", {}, {{10, 0, 0}, {}, {2, 2, 1}}, {12, 4, 0}},
        {"quarter turn, double size", {}, {{10, 0, 0}, {0, 0, 90}, {2, 2, 1}}, {6, 2, 0}},
        {"mirrored in x", {}, {{0, 0, 0}, {}, {-1, 1, 1}}, {-1, 2, 0}},
        {"mirrored, then a quarter turn", {}, {{5, 5, 0}, {0, 0, 90}, {-1, 1, 1}}, {3, 4, 0}},
        {"half turn, negative uneven scale", {}, {{0, 0, 0}, {0, 0, 180}, {2, -3, 1}}, {-2, 6, 0}},
        {"turned about y (flipped face)", {}, {{0, 0, 0}, {0, 180, 0}, {1, 1, 1}}, {-1, 2, 0}},
        {"mirrored parent under a mirrored, turned grandparent",
         {{1, 1, 0}, {0, 0, 90}, {1, -1, 1}},
         {{2, 0, 0}, {}, {-2, 2, 1}},
         {5, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        GameObject* g = scene.CreateGameObject("grandparent");
        GameObject* p = scene.CreateGameObject("parent", g);
        GameObject* k = scene.CreateGameObject("child", p);
        Apply(g->transform(), c.grandparent);
        Apply(p->transform(), c.parent);
        Transform& child = k->transform();
        Transform& parent = p->transform();

        child.SetLocalPosition({1, 2, 0});
        ExpectNear(child.position(), c.childWorld, "child world position");
        ExpectNear(parent.InverseTransformPoint(c.childWorld), {1, 2, 0}, "back to local");

        // Position: world -> local -> world.
        child.SetPosition({7, -3, 0});
        ExpectNear(child.position(), {7, -3, 0}, "world position set and read back");
        ExpectNear(parent.TransformPoint(child.localPosition()), {7, -3, 0}, "local agrees");

        // Rotation: a world heading is kept whatever the parents' turn and mirroring.
        child.SetRotation(Quat::Euler({0, 0, 70}));
        ExpectNear(child.right(), Dir(70), "world heading set and read back");
        ExpectNear((parent.rotation() * child.localRotation()) * Vec3{1, 0, 0}, Dir(70),
                   "local rotation composes to the world one");

        // Scale: the world scale is the product down the chain, signs included.
        child.SetLocalScale({1.5f, 0.5f, 1});
        const Vec3 chain =
            Vec3::Scale(Vec3::Scale(c.grandparent.scale, c.parent.scale), Vec3{1.5f, 0.5f, 1});
        ExpectNear(child.lossyScale(), chain, "world scale");

        // Re-parenting keeps the world placement, and going back restores the local one.
        const Vec3 local = child.localPosition(), localScale = child.localScale();
        child.SetParent(nullptr);
        ExpectNear(child.position(), {7, -3, 0}, "position kept out of the tree");
        ExpectNear(child.right(), Dir(70), "heading kept out of the tree");
        ExpectNear(child.localScale(), chain, "world scale kept out of the tree");
        child.SetParent(&parent);
        ExpectNear(child.position(), {7, -3, 0}, "position kept back in the tree");
        ExpectNear(child.right(), Dir(70), "heading kept back in the tree");
        ExpectNear(child.localPosition(), local, "local position restored");
        ExpectNear(child.localScale(), localScale, "local scale restored");
    }
}

} // namespace
