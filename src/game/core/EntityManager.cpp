#include "game/core/EntityManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "game/core/Entity.h"
#include "game/core/GameController.h"

namespace game {
namespace {
std::vector<engine::Ref<Entity>> g_allEnts;
int g_count = 0;
const bool g_reset = engine::StaticReset::Register([] {
    g_allEnts.clear();
    g_count = 0;
});
} // namespace

void EntityManager::AddEntity(Entity* ent) {
    g_allEnts.emplace_back(ent);
    ++g_count;
}

void EntityManager::RemoveEntity(Entity* ent) {
    auto it = std::find_if(g_allEnts.begin(), g_allEnts.end(),
                           [ent](const engine::Ref<Entity>& r) { return r.raw() == ent; });
    if (it != g_allEnts.end()) g_allEnts.erase(it);
    --g_count;
}

void EntityManager::ResetAllEntities() {
    for (int i = 0; i < g_count && i < static_cast<int>(g_allEnts.size()); ++i) {
        Entity* e = g_allEnts[static_cast<size_t>(i)].get();
        if (e) e->Restart();
    }
}

void EntityManager::Update() {
    RunPass(engine::Time::deltaTime());
}

void EntityManager::RunPass(float dt) {
    if (GameController::currentState() != GameStates::Game) return;
    // The bound is read again every step: an entity registered during the pass is reached.
    for (int i = 0; i < g_count && i < static_cast<int>(g_allEnts.size()); ++i) {
        Entity* e = g_allEnts[static_cast<size_t>(i)].get();
        if (e && e->enabled() && e->gameObject().activeInHierarchy()) e->EntityUpdate(dt);
    }
}

const std::vector<engine::Ref<Entity>>& EntityManager::allEnts() {
    return g_allEnts;
}
int EntityManager::count() {
    return g_count;
}

} // namespace game
