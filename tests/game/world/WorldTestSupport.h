#pragma once
// Shared fixture of the world tests: a fresh scene with the main camera rig (orthographic,
// half height 5 at 540 x 960, so the enlarged view is 6.1875 x 11) and a player fish whose
// own behaviour is switched off, so only its placement and level matter. Kit templates are
// built by hand: a rectangle, a scale, percentages and spawner markers as children.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "game/GameTestScene.h"
#include "game/camera/CameraController.h"
#include "game/player/Player.h"
#include "game/world/Kit.h"
#include "game/world/KitManager.h"
#include "game/world/Spawner.h"

namespace world_test {

constexpr float kDt = 1.0f / 60.0f;

struct MarkerPlan {
    std::string name;
    engine::Vec2 localPos;
    std::function<game::Spawner*(engine::GameObject&)> add; // adds the spawner component
};

struct KitPlan {
    std::string name;
    engine::Rect rect{-20, -15, 40, 30};
    float scale = 1;
    game::SpawnPercentages percentages{};
    std::vector<MarkerPlan> markers;
};

inline engine::TemplatePtr MakeKitTemplate(KitPlan plan) {
    return engine::MakeTemplate(plan.name, [plan](engine::GameObject& root) {
        auto* kit = root.AddComponent<game::Kit>();
        kit->localRect = plan.rect;
        kit->scale = plan.scale;
        kit->spawnSetup = plan.percentages;
        for (const MarkerPlan& m : plan.markers) {
            engine::GameObject* child = root.scene().CreateGameObject(m.name, &root);
            child->transform().SetLocalPosition(engine::Vec3(m.localPos, 0));
            m.add(*child);
        }
    });
}

class WorldSceneTest : public ::testing::Test {
protected:
    game_test::GameScene scene;
    engine::GameObject* rig = nullptr;
    game::CameraController* cam = nullptr;
    game::Player* player = nullptr;

    // Camera rig and player, created inside the current load.
    void BuildRigAndPlayer(engine::Vec2 playerPos) {
        rig = scene.CreateGameObject("CameraRig");
        engine::GameObject* mainObj = scene.CreateGameObject("Main Camera", rig);
        mainObj->tag = "MainCamera";
        mainObj->transform().SetLocalPosition({0, 0, -10});
        auto* c = mainObj->AddComponent<engine::Camera>();
        c->orthographic = true;
        c->orthographicSize = 5;
        engine::GameObject* bgObj = scene.CreateGameObject("Background Camera", mainObj);
        auto* bg = bgObj->AddComponent<engine::Camera>();
        bg->orthographic = true;
        bg->orthographicSize = 5;
        cam = mainObj->AddComponent<game::CameraController>();
        engine::GameObject* p = scene.CreateGameObject("Player");
        p->transform().SetPosition(engine::Vec3(playerPos, 0));
        player = p->AddComponent<game::Player>();
        // Only the instance, placement and level are wanted here.
        player->SetEnabled(false);
    }
    void MovePlayer(engine::Vec2 pos) { player->transform().SetPosition(engine::Vec3(pos, 0)); }
    void MoveCamera(engine::Vec2 pos) { rig->transform().SetPosition(engine::Vec3(pos, 0)); }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            scene.Step(dt);
    }
};

} // namespace world_test
