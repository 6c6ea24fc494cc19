#pragma once
// Shared fixture of the player fish tests: a fresh scene with the managers (settings, entity
// pass, game controller), a camera rig, and a small player fish built by hand: a box collider,
// a kinematic body and a character art of three levels, each model with a trail and an
// animator that knows "Bite" and "MouthOpen". Fish, obstacles and pickups are placed by the
// tests on the layers and tags the collision rules read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameTestScene.h"
#include "game/camera/CameraController.h"
#include "game/characters/CharacterArt.h"
#include "game/core/EntityManager.h"
#include "game/core/GameController.h"
#include "game/LinkFakes.h"
#include "game/core/SettingsContainer.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/Pickup.h"
#include "game/player/Player.h"

namespace player_test {

inline std::vector<std::string>* g_trace = nullptr;
inline void Trace(std::string s) {
    if (g_trace) g_trace->push_back(std::move(s));
}

// An enemy fish that stays where it is put and reports being eaten; the rest is the real
// enemy (requirement, killsPlayer, OnKillPlayer, fading).
class StillFish : public game::Enemy {
public:
    int killed = 0;
    bool lastDouble = false;
    int faded = 0;
    void OnKilled(bool doublePoints) override {
        ++killed;
        lastDouble = doublePoints;
        Trace("eat " + gameObject().name);
        gameObject().SetActive(false);
    }
    void OnFadeEnd() override {
        ++faded;
        LevelBasedObject::OnFadeEnd();
    }
    void EntityUpdate(float) override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void Start() override {}
};

class TestPickup : public game::Pickup {
public:
    int collected = 0;
    void OnEnable() override {}
    void Update() override {}
    void Collect() override {
        ++collected;
        Trace("collect " + gameObject().name);
    }
};

// Plain food that is not a fish.
class FoodEntity : public game::Entity {};

class PlayerTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr int kLevels = 12; // progression entries 0..11, cap 10

    void SetUp() override {
        g_trace = &trace;
        engine::PlayerPrefs::Close();
        engine::Audio::RegisterCategory("Move", 1);
        engine::Audio::RegisterCategory("SFX", 1);
        engine::Audio::RegisterCategory("UI", 1);
        engine::Audio::RegisterItem({"Move_Loop", "Move", 2, true, 1});
        engine::Audio::RegisterItem({"Level_Up", "SFX", 1, false, 1});
        engine::Audio::RegisterItem({"Death_Impact", "SFX", 1, false, 1});
        engine::Audio::RegisterItem({"Death_Generic", "SFX", 1, false, 1});
        engine::Audio::RegisterItem({"VO_Death_Test", "SFX", 1, false, 1});
        engine::Audio::RegisterItem({"UI_TimeWarning", "UI", 1, true, 1});
        engine::Audio::RegisterItem({"UI_TimeWarning_Bell", "UI", 1, true, 1});
        settings = std::make_shared<game::GlobalSettings>();
        for (int i = 0; i < kLevels; ++i) {
            game::GameProgressionSettings s;
            s.scale = 1 + 0.5f * static_cast<float>(i);
            s.cameraOrthoSize = 10 + 2 * static_cast<float>(i);
            settings->progressionSettings.push_back(s);
        }
        settings->swimSpeedMultiplier = 1.5f;
        settings->hungerDepletionMultiplier = 0.5f;
        controllerAnim = engine::AnimatorController::Builder()
                             .Float("MouthOpen")
                             .State("Idle", nullptr)
                             .State("Bite", nullptr)
                             .Build();
    }
    void TearDown() override { g_trace = nullptr; }

    // Tuning that keeps the meter still unless a test asks for hunger.
    virtual void Tune(game::Player& p) {
        p.maxHealth = 100;
        p.healthDepletionRate = engine::Curve::Constant(0);
        p.fishValue = engine::Curve::Linear(0, 10, 10, 60);
        p.experienceCurve = engine::Curve::Linear(0, 0, 10, 1000);
        p.moveSpeed = engine::Curve::Constant(5);
        p.acceleration = 2;
        p.stoppingSpeed = 1;
        p.gravity = 10;
        p.snapRotationThreshold = 45;
        p.boost = engine::Curve::Linear(0, 1, 0.5f, 2);
        p.lowHealthFlash = engine::Curve::Constant(1);
        p.majorTransformationIntervals = 5;
        p.invincibleTransitionTimer = 2;
        p.playerMat = material;
    }

    // One model per level: a child of the art with a trail (width factor 1 + level) and an
    // animator.
    engine::GameObject* BuildArt(engine::GameObject* parent, int levels) {
        engine::GameObject* artRoot = scene.CreateGameObject("Art", parent);
        auto* art = artRoot->AddComponent<game::CharacterArt>();
        art->name = "TestFish";
        for (int i = 0; i < levels; ++i) {
            engine::GameObject* model =
                scene.CreateGameObject("Model" + std::to_string(i), artRoot);
            auto* trail = model->AddComponent<engine::TrailRenderer>();
            trail->widthMultiplier = 1 + static_cast<float>(i);
            model->AddComponent<engine::Animator>()->controller = controllerAnim;
            model->SetActive(false);
            game::ArtObject a;
            a.artGO = model;
            a.colliderRect = engine::Rect(0.1f * static_cast<float>(i), 0, 1, 0.5f);
            art->characterArtLevels.push_back(a);
        }
        return artRoot;
    }

    // Managers, camera and player built in one load; the start steps run in Menu.
    void Build(int artLevels = 3) {
        scene.BeginLoad();
        managers = scene.CreateGameObject("GameManagers");
        managers->AddComponent<game::SettingsContainer>()->settings = settings;
        managers->AddComponent<game::EntityManager>();
        controller = managers->AddComponent<game::GameController>();
        engine::GameObject* camObj = scene.CreateGameObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform().SetLocalPosition({0, 0, -10});
        auto* cam = camObj->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 10;
        camera = camObj->AddComponent<game::CameraController>();
        MakePlayer(artLevels);
        scene.EndLoad();
        Frame();
    }

    // Another player fish in the running scene (a new start of the game after the old one
    // was destroyed).
    void RebuildPlayer(int artLevels = 3) {
        scene.BeginLoad();
        MakePlayer(artLevels);
        scene.EndLoad();
        Frame();
    }

    void MakePlayer(int artLevels) {
        playerObj = scene.CreateGameObject("Player");
        auto* body = playerObj->AddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Kinematic;
        body->useFullKinematicContacts = true;
        playerObj->AddComponent<engine::BoxCollider2D>();
        engine::GameObject* artRoot = BuildArt(playerObj, artLevels);
        engine::GameObject* bubbles = scene.CreateGameObject("Bubbles", playerObj);
        bubbleTrail = bubbles->AddComponent<engine::ParticleSystem>();
        engine::GameObject* boostObj = scene.CreateGameObject("Boost", playerObj);
        boostPFX = boostObj->AddComponent<engine::ParticleSystem>();
        boostPFX->main.playOnAwake = false;
        boostPFX->main.loop = false;
        boostPFX->main.duration = 0.2f;
        boostPFX->main.startLifetime = engine::MinMaxCurve(0.1f);
        player = playerObj->AddComponent<game::Player>();
        Tune(*player);
        player->artContainer = artRoot->GetComponent<game::CharacterArt>();
        player->bubbleTrail = bubbleTrail;
        player->boostPFX = boostPFX;
    }

    // A new round: the reset event restarts every entity and writes Game.
    void StartRound() {
        game::GameController::ResetGame().Raise();
        ASSERT_EQ(game::GameController::currentState(), game::GameStates::Game);
    }

    engine::GameObject* MakeBody(const std::string& name, engine::Vec2 pos, const char* layer,
                                 const char* tag, engine::Vec2 size = {0.5f, 0.5f}) {
        engine::GameObject* go = scene.CreateGameObject(name);
        go->SetActive(false);
        go->layer = engine::Layers::NameToLayer(layer);
        go->tag = tag;
        go->transform().SetPosition({pos.x, pos.y, 0});
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Kinematic;
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }

    StillFish* MakeFish(const std::string& name, engine::Vec2 pos, int requirement,
                        bool killsPlayer = true) {
        engine::GameObject* go = MakeBody(name, pos, "Food", "Food");
        auto* fish = go->AddComponent<StillFish>();
        fish->playerLevelRequirement = requirement;
        fish->killsPlayer = killsPlayer;
        go->SetActive(true);
        return fish;
    }

    // Sets the player's level the way growing does, without the pending art change.
    void GrowTo(int n) {
        for (int i = player->level; i < n; ++i) {
            player->SetLevel(i + 1);
            Frames(20); // past the 0.3 s art change
        }
    }

    void Frame() { scene.Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    engine::Animator* Anim() const { return player->m_anim.get(); }

    std::vector<std::string> trace;
    std::shared_ptr<game::GlobalSettings> settings;
    std::shared_ptr<const engine::AnimatorController> controllerAnim;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Fish");
    game_test::GameScene scene;
    engine::GameObject* managers = nullptr;
    game::GameController* controller = nullptr;
    game::CameraController* camera = nullptr;
    engine::GameObject* playerObj = nullptr;
    game::Player* player = nullptr;
    engine::ParticleSystem* bubbleTrail = nullptr;
    engine::ParticleSystem* boostPFX = nullptr;
};

} // namespace player_test
