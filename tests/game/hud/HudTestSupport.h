/*
 * Gives tests a scene they advance by hand in fixed steps of a sixtieth of a second, with shared
 * state put back to a known start before each one. A derived fixture that overrides SetUp calls
 * this one first and then adds its own objects. The helpers build scene objects, animator
 * controllers and templates in code, and the tests combine them inside or outside a scene load as
 * they need.
 */
#pragma once
// Shared fixture of the HUD and end-of-round tests: a fresh scene with the interface sounds, an
// in-memory store, an empty inventory, and helpers for labels, animators and fish art.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/GameTestScene.h"
#include "game/characters/CharacterArt.h"
#include "game/economy/Inventory.h"

namespace hud_test {

class HudSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // The inventory is static and outlives a test, so without the reset a label expected to show
    // "0" would start with an earlier test's coins. The scene is a member and therefore already
    // exists when this runs.
    void SetUp() override {
        engine::PlayerPrefs::Close();
        game::Inventory::Currencies.Reset();
        engine::Audio::RegisterCategory("UI", 1);
        for (const char* item : {"UI_ScoreTick", "UI_EOR_Burst", "UI_Select", "UI_Select_T"})
            engine::Audio::RegisterItem({item, "UI", 0.1f, false, 1});
    }

    void Frame() { scene.Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    engine::Text* MakeText(const std::string& name, engine::GameObject* parent = nullptr) {
        return scene.CreateGameObject(name, parent)->AddComponent<engine::Text>();
    }

    // An animator with the given states (clip-less) and parameters, default state "Idle".
    static std::shared_ptr<const engine::AnimatorController>
    Controller(std::initializer_list<const char*> states,
               std::initializer_list<const char*> floats = {},
               std::initializer_list<const char*> bools = {}) {
        // States are added without clips or transitions, so an animator stays in the state last
        // played until a test plays another.
        engine::AnimatorController::Builder b;
        b.State("Idle", nullptr);
        for (const char* s : states)
            b.State(s, nullptr);
        for (const char* f : floats)
            b.Float(f);
        for (const char* x : bools)
            b.Bool(x);
        b.DefaultState("Idle");
        return b.Build();
    }
    engine::Animator* MakeAnimator(const std::string& name,
                                   std::shared_ptr<const engine::AnimatorController> c) {
        auto* a = scene.CreateGameObject(name)->AddComponent<engine::Animator>();
        a->controller = std::move(c);
        return a;
    }
    static std::string StateOf(const engine::Animator* a) {
        return std::string(a->GetCurrentAnimatorStateInfo().name);
    }

    // A character art template with `levels` level models, each a child named "Model i".
    static engine::TemplatePtr ArtTemplate(const std::string& name, int levels) {
        // Name and level count are captured by value because the builder runs when the template is
        // instantiated, after this call's arguments are gone. With 3 levels the models are "Model
        // 0" to "Model 2".
        return engine::MakeTemplate("Art_" + name, [name, levels](engine::GameObject& root) {
            auto* art = root.AddComponent<game::CharacterArt>();
            art->name = name;
            for (int i = 0; i < levels; ++i) {
                engine::GameObject* model =
                    root.scene().CreateGameObject("Model " + std::to_string(i), &root);
                game::ArtObject level;
                level.artGO = model;
                art->characterArtLevels.push_back(level);
            }
        });
    }
    // Name and level go only into the template's name, such as "Rex_1". The one child lets a test
    // check that a setting reaches below the root.
    static engine::TemplatePtr ModelTemplate(const std::string& name, int level) {
        return engine::MakeTemplate(
            name + "_" + std::to_string(level),
            [](engine::GameObject& root) { root.scene().CreateGameObject("Body", &root); });
    }

    game_test::GameScene scene;
};

} // namespace hud_test
