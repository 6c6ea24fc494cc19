// The entity pass: one walk over every registered world object per frame, only while playing.
// Half the entities are inactive, as in a round where most pooled fish wait in their pools.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/Entity.h"
#include "game/core/EntityManager.h"
#include "game/core/GameController.h"
#include "game/core/SettingsContainer.h"

#include "app/CountingAllocator.h"

namespace {

// A small mover, about as much work per update as a wandering fish's bookkeeping.
class Drifter : public game::Entity {
public:
    float phase = 0;
    void EntityUpdate(float dt) override {
        phase += dt;
        engine::Vec3 p = m_transform->localPosition();
        p.x += dt * 0.5f;
        p.y += (phase - static_cast<float>(static_cast<int>(phase))) * dt;
        m_transform->SetLocalPosition(p);
    }
};

void BM_EntityPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::PlayerPrefs::Close();
    engine::Log::SetEnabled(false);
    {
        engine::Scene scene;
        scene.BeginLoad();
        engine::GameObject* managers = scene.CreateGameObject("GameManagers");
        managers->AddComponent<game::SettingsContainer>()->settings =
            std::make_shared<game::GlobalSettings>();
        managers->AddComponent<game::EntityManager>();
        managers->AddComponent<game::GameController>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = scene.CreateGameObject("Fish");
            go->AddComponent<Drifter>();
            if (i % 2) go->SetActive(false);
        }
        scene.EndLoad();
        // Inactive objects never ran their creation step; wake them once so they register,
        // then put them back to sleep, as pooled fish are.
        std::vector<engine::GameObject*> sleepers;
        for (engine::GameObject* root : scene.Roots())
            if (!root->activeSelf()) sleepers.push_back(root);
        for (auto* go : sleepers)
            go->SetActive(true);
        for (auto* go : sleepers)
            go->SetActive(false);
        scene.Step(1.0f / 60.0f);
        game::GameController::SetCurrentState(game::GameStates::Game);

        const uint64_t before = app::AllocCounter::Count();
        int64_t passes = 0;
        for (auto _ : state) {
            game::EntityManager::RunPass(1.0f / 60.0f);
            ++passes;
        }
        state.counters["entities"] = game::EntityManager::count();
        state.counters["allocs_per_pass"] =
            passes ? static_cast<double>(app::AllocCounter::Count() - before) /
                         static_cast<double>(passes)
                   : 0.0;
        state.SetItemsProcessed(passes * count);
    }
    engine::StaticReset::ResetAll();
}
BENCHMARK(BM_EntityPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Tearing down a scene of `count` objects: registered entities, half of them with colliders
// and bodies, half the objects roots and half children of a few big parents. The time per
// object should stay flat as the count grows four times (a quadratic step shows as 4x).
void BM_SceneTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::PlayerPrefs::Close();
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>();
        scene->BeginLoad();
        engine::GameObject* managers = scene->CreateGameObject("GameManagers");
        managers->AddComponent<game::SettingsContainer>()->settings =
            std::make_shared<game::GlobalSettings>();
        managers->AddComponent<game::EntityManager>();
        std::vector<engine::GameObject*> parents;
        for (int i = 0; i < 4; ++i)
            parents.push_back(scene->CreateGameObject("School"));
        for (int i = 0; i < count; ++i) {
            engine::GameObject* parent = i % 2 ? parents[static_cast<size_t>(i) % 4] : nullptr;
            engine::GameObject* go = scene->CreateGameObject("Fish", parent);
            go->transform().SetPosition(
                {static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
            go->AddComponent<Drifter>();
            if (i % 4 < 2) {
                go->AddComponent<engine::BoxCollider2D>();
                go->AddComponent<engine::Rigidbody2D>()->bodyType =
                    engine::RigidbodyType2D::Kinematic;
            }
        }
        scene->EndLoad();
        scene->Step(1.0f / 60.0f);
        state.ResumeTiming();
        scene.reset();
        state.PauseTiming();
        engine::StaticReset::ResetAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SceneTeardown)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
