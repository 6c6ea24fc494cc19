#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

constexpr float kDt = 0.1f;

class TrailRendererTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject* go = scene.CreateGameObject("fish");
    TrailRenderer* trail = go->AddComponent<TrailRenderer>();

    // Moves one unit right per frame.
    void Swim(int frames) {
        for (int i = 0; i < frames; ++i) {
            go->transform().Translate({1, 0, 0});
            scene.Step(kDt);
        }
    }
};

TEST_F(TrailRendererTest, PointsOlderThanTheTimeDropOff) {
    trail->time = 0.35f;
    trail->minVertexDistance = 0.5f;
    Swim(10);
    // Points of the last frames only: born within the last 0.35 s.
    ASSERT_GT(trail->positionCount(), 0);
    EXPECT_LE(trail->positionCount(), 4);
    EXPECT_FLOAT_EQ(trail->GetPosition(trail->positionCount() - 1).x, 10);
    EXPECT_GE(trail->GetPosition(0).x, 7);
    trail->emitting = false;
    for (int i = 0; i < 5; ++i)
        scene.Step(kDt);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, MinVertexDistanceAndClear) {
    trail->time = 10;
    trail->minVertexDistance = 2.5f;
    Swim(10);
    EXPECT_EQ(trail->positionCount(), 4); // x = 1, 4, 7, 10
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    Mat4 m;
    EXPECT_TRUE(trail->GetGeometry(m)->triangles.empty());
}

TEST_F(TrailRendererTest, RibbonNarrowsFromTheHeadToTheTail) {
    trail->time = 10;
    trail->minVertexDistance = 0;
    trail->startWidth = 1;
    trail->endWidth = 0;
    trail->widthMultiplier = 2;
    Swim(4);
    go->transform().Translate({1, 0, 0}); // the head runs ahead of the last point
    Mat4 m;
    const Mesh* mesh = trail->GetGeometry(m);
    // Head + 4 points, two vertices each, a quad per segment.
    ASSERT_EQ(mesh->vertices.size(), 10u);
    EXPECT_EQ(mesh->triangles.size(), 4u * 6);
    EXPECT_NEAR(std::fabs(mesh->vertices[0].y - mesh->vertices[1].y), 2,
                1e-4f); // full width at the head
    EXPECT_NEAR(std::fabs(mesh->vertices[8].y - mesh->vertices[9].y), 0, 1e-4f); // none at the tail
    EXPECT_FLOAT_EQ(mesh->vertices[0].x, 5);
    EXPECT_LT(mesh->colors[8].a, mesh->colors[0].a);
}

} // namespace
