// Scenery that shifts against the camera: horizontally by a factor, or on every axis.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/world/Paralax.h"
#include "game/world/WaterParalax.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class ParallaxTest : public ::testing::Test {
protected:
    Scene scene;
    Camera* cam = nullptr;

    void SetUp() override {
        GameObject* camObj = scene.CreateGameObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform().SetPosition({2, 1, -10});
        cam = camObj->AddComponent<Camera>();
    }
    // The camera moves in its own update, as the camera rig does.
    class Mover : public Component {
    public:
        Vec3 target;
        void Update() override { transform().SetPosition(target); }
    };
    GameObject* Scenery(Vec3 pos) {
        GameObject* go = scene.CreateGameObject("scenery");
        go->transform().SetPosition(pos);
        return go;
    }
};

TEST_F(ParallaxTest, ParalaxShiftsHorizontallyByItsFactorOfTheCameraMove) {
    struct Case {
        float amount;
        Vec3 camTo;
        Vec3 expected;
    } cases[] = {
        {-1, {12, 7, -10}, {15, 4, 3}},  // keeps its horizontal offset from the camera
        {0, {12, 7, -10}, {5, 4, 3}},    // stays put
        {0.5f, {12, 7, -10}, {0, 4, 3}}, // moves against the camera
        {-0.25f, {-6, 1, -10}, {3, 4, 3}},
    };
    Mover* mover = cam->gameObject().AddComponent<Mover>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        mover->target = {2, 1, -10};
        scene.Step(kDt);
        GameObject* go = Scenery({5, 4, 3});
        auto* p = go->AddComponent<game::Paralax>();
        p->paralaxAmount = c.amount;
        scene.Step(kDt); // start: positions recorded
        mover->target = c.camTo;
        scene.Step(kDt);
        EXPECT_EQ(go->transform().position(), c.expected); // already in the camera's frame
        scene.Destroy(go);
    }
}

TEST_F(ParallaxTest, WaterParalaxMovesByTheCameraMoveScaledPerAxis) {
    GameObject* go = Scenery({5, 4, 3});
    auto* w = go->AddComponent<game::WaterParalax>();
    w->paralaxDirs = {0.5f, -1, 0};
    scene.Step(kDt);
    cam->transform().SetPosition({6, -3, -4});
    scene.Step(kDt);
    // (camera start - camera now) = (-4, 4, -6), scaled by (0.5, -1, 0).
    EXPECT_EQ(w->offsetPos, (Vec3{-2, -4, 0}));
    EXPECT_EQ(go->transform().position(), (Vec3{3, 0, 3}));
    cam->transform().SetPosition({2, 1, -10});
    scene.Step(kDt);
    EXPECT_EQ(go->transform().position(), (Vec3{5, 4, 3}));
}

} // namespace
