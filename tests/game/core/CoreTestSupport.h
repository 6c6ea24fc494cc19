#pragma once
// Shared fixture of the core-loop tests: a fresh scene with the mode sounds registered, a
// settings container and, on request, the game controller with an entity manager, plus a
// trace that test components and the late-bound links write to.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/Entity.h"
#include "game/core/EntityManager.h"
#include "game/core/GameController.h"
#include "game/core/GameStates.h"
#include "game/core/SettingsContainer.h"

namespace core_test {

inline std::vector<std::string>* g_trace = nullptr;
inline void Trace(std::string s) {
    if (g_trace) g_trace->push_back(std::move(s));
}

// An entity that reports its updates and restarts, and can run a one-shot action inside its
// next update.
class TraceEntity : public game::Entity {
public:
    explicit TraceEntity(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    std::function<void()> onUpdate;
    float lastDt = 0;
    int updates = 0;
    int restarts = 0;
    void EntityUpdate(float dt) override {
        lastDt = dt;
        ++updates;
        Trace(tag + ".Update");
        if (onUpdate) {
            auto once = std::move(onUpdate);
            onUpdate = nullptr;
            once();
        }
    }
    void Restart() override {
        Entity::Restart();
        ++restarts;
        Trace(tag + ".Restart");
    }
};

class CoreSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        g_trace = &trace;
        engine::PlayerPrefs::Close();
        engine::Audio::RegisterCategory("Music", 1);
        engine::Audio::RegisterCategory("Ambience", 1);
        engine::Audio::RegisterCategory("Move", 1);
        engine::Audio::RegisterCategory("SFX", 1);
        engine::Audio::RegisterItem({"Music_Menu", "Music", 60, true, 1});
        engine::Audio::RegisterItem({"Ambience", "Ambience", 30, true, 1});
        engine::Audio::RegisterItem({"Ambience_Breach", "Ambience", 30, true, 1});
        engine::Audio::RegisterItem({"Swim_Loop", "Move", 2, true, 1});
        engine::Audio::RegisterItem({"Spawn_Generic", "SFX", 1, false, 1});
        engine::Audio::RegisterItem({"VO_Spawn_Shark", "SFX", 1, false, 1});
        settings = std::make_shared<game::GlobalSettings>();
    }
    void TearDown() override { g_trace = nullptr; }

    // The managers object as the game's scene has it, built inside one load.
    void BuildManagers() {
        scene.BeginLoad();
        managers = scene.CreateGameObject("GameManagers");
        managers->AddComponent<game::SettingsContainer>()->settings = settings;
        managers->AddComponent<game::EntityManager>();
        controller = managers->AddComponent<game::GameController>();
        controller->skyboxTransitionTime = 1;
        scene.EndLoad();
    }
    // Ends the scene and starts a new one in the same process (pointers into the old one die).
    void NewScene() {
        std::destroy_at(&scene);
        std::construct_at(&scene);
    }
    // Managers built and their start steps run: the game sits in Menu.
    void StartGame() {
        BuildManagers();
        Frame();
    }

    TraceEntity* MakeEntity(const std::string& tag, engine::Vec3 pos = {}, bool active = true) {
        engine::GameObject* go = scene.CreateGameObject(tag);
        go->SetActive(false);
        go->transform().SetPosition(pos);
        auto* e = go->AddComponent<TraceEntity>(tag);
        if (active) go->SetActive(true);
        return e;
    }

    void Frame() { scene.Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    std::vector<std::string> trace;
    std::shared_ptr<game::GlobalSettings> settings;
    engine::Scene scene;
    engine::GameObject* managers = nullptr;
    game::GameController* controller = nullptr;
};

} // namespace core_test
