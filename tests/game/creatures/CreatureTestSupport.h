#pragma once
// Shared fixture of the creature tests: a fresh scene with the camera rig (view enlarged by
// the controller to about x +-6.2, y +-11 around the origin), the entity pass in the Game
// state, a player fish that is registered but held still, and builders for hand-made fish.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/math/Curve.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameTestScene.h"
#include "game/camera/CameraController.h"
#include "game/core/EntityManager.h"
#include "game/core/GameController.h"
#include "game/core/GameStates.h"
#include "game/economy/Inventory.h"
#include "game/player/Player.h"

namespace creature_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

inline int Layer(const char* name) {
    return engine::Layers::NameToLayer(name);
}

inline int32_t Currency(game::Inventory::CurrencyTypes c) {
    return game::Inventory::Currencies.Get(c);
}

class CreatureSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    game_test::GameScene scene;
    GameObject* managers = nullptr;
    GameObject* rig = nullptr;
    engine::Camera* cam = nullptr;
    game::CameraController* camCtrl = nullptr;
    game::Player* player = nullptr;

    void SetUp() override {
        engine::PlayerPrefs::Close();
        engine::Audio::RegisterCategory("SFX", 1);
        for (const char* item : {"Enemy_Large_Warning", "Bite", "Enemy_Death", "Enemy_Warning",
                                 "Coin_Pickup", "Fish_Warn", "Coin_Ding"})
            engine::Audio::RegisterItem({item, "SFX", 5, false, 1});

        scene.BeginLoad();
        managers = scene.CreateGameObject("GameManagers");
        managers->AddComponent<game::EntityManager>();
        rig = scene.CreateGameObject("CameraRig");
        GameObject* camObj = scene.CreateGameObject("Main Camera", rig);
        camObj->tag = "MainCamera";
        camObj->transform().SetLocalPosition({0, 0, -10});
        cam = camObj->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 10;
        camCtrl = camObj->AddComponent<game::CameraController>();
        GameObject* playerObj = scene.CreateGameObject("Player");
        player = playerObj->AddComponent<game::Player>();
        scene.EndLoad();
        // Registered and published, but it does not swim: tests place it by hand.
        player->SetEnabled(false);
        player->majorTransformationIntervals = 5;
        game::GameController::SetCurrentState(game::GameStates::Game);
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kDt);
    }
    void PlacePlayer(Vec3 p) { player->transform().SetPosition(p); }

    // Stops every playing item, so a following check sees only new plays.
    static void ForgetSounds() {
        for (const char* item : {"Enemy_Large_Warning", "Bite", "Enemy_Death", "Enemy_Warning",
                                 "Coin_Pickup", "Fish_Warn", "Coin_Ding"})
            engine::Audio::Stop(item);
    }
    static bool Playing(const char* item) { return engine::Audio::IsPlaying(item); }

    // A fish as templates build it: kinematic body and an offset box on the root (tagged
    // "Food" on the "Food" layer), the art child it turns, a mesh on the art.
    template <class T> static void BuildFish(GameObject& go, T*& fish) {
        go.tag = "Food";
        go.layer = Layer("Food");
        GameObject* art = go.scene().CreateGameObject("Art", &go);
        art->AddComponent<engine::MeshFilter>();
        auto* body = go.AddComponent<engine::Rigidbody2D>();
        body->SetKinematic(true);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize({1, 0.5f});
        box->SetOffset({0.3f, 0.1f});
        fish = go.AddComponent<T>();
        fish->rotationObj = art;
        fish->swimSpeed = 2;
        fish->swimRange = 3;
    }

    template <class T> T* MakeFish(Vec3 pos, const std::function<void(T&)>& design = {}) {
        GameObject* go = scene.CreateGameObject("Fish");
        go->SetActive(false);
        go->transform().SetPosition(pos);
        T* fish = nullptr;
        BuildFish(*go, fish);
        if (design) design(*fish);
        go->SetActive(true);
        return fish;
    }

    template <class T>
    static engine::TemplatePtr FishTemplate(const std::string& name,
                                            std::function<void(T&)> design = {}) {
        return engine::MakeTemplate(name, [design](GameObject& root) {
            T* fish = nullptr;
            BuildFish(root, fish);
            if (design) design(*fish);
        });
    }

    // A controller with the two names fish drive: the float "MouthOpen" and the trigger
    // "Bite", which switches to the state "Bite".
    static std::shared_ptr<const engine::AnimatorController> FishController() {
        return engine::AnimatorController::Builder()
            .Float("MouthOpen")
            .Trigger("Bite")
            .State("Swim", nullptr)
            .State("Bite", nullptr)
            .Transition(std::string(engine::AnimatorController::kAnyState), "Bite")
            .If("Bite")
            .Build();
    }
};

} // namespace creature_test
