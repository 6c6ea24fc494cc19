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
// The entities the pass walks, in registration order: every running entity, plus those that
// stopped since the last pass. Entities left behind in hidden kits or pools are not walked,
// so the pass costs what is running, not everything ever registered.
struct Running {
    uint64_t registration;
    engine::Ref<Entity> ent;
};
std::vector<Running> g_running;
uint64_t g_nextRegistration = 1;
uint64_t g_runningVersion = 0; // bumped when g_running changes, so the pass finds its place
const bool g_reset = engine::StaticReset::Register([] {
    g_allEnts.clear();
    g_count = 0;
    g_running.clear();
    g_nextRegistration = 1;
    g_runningVersion = 0;
});

bool Before(const Running& r, uint64_t registration) {
    return r.registration < registration;
}

std::vector<Running>::iterator FirstAfter(uint64_t registration) {
    return std::upper_bound(g_running.begin(), g_running.end(), registration,
                            [](uint64_t reg, const Running& r) { return reg < r.registration; });
}
} // namespace

void EntityManager::AddEntity(Entity* ent) {
    g_allEnts.emplace_back(ent);
    ++g_count;
    ent->m_registration = g_nextRegistration++;
}

void EntityManager::RemoveEntity(Entity* ent) {
    auto it = std::find_if(g_allEnts.begin(), g_allEnts.end(),
                           [ent](const engine::Ref<Entity>& r) { return r.raw() == ent; });
    if (it != g_allEnts.end()) g_allEnts.erase(it);
    --g_count;
    if (ent->m_inPass) {
        ent->m_inPass = false;
        auto r = std::lower_bound(g_running.begin(), g_running.end(), ent->m_registration, Before);
        if (r != g_running.end() && r->registration == ent->m_registration) {
            g_running.erase(r);
            ++g_runningVersion;
        }
    }
}

void EntityManager::EntityRunning(Entity* ent) {
    if (ent->m_inPass || ent->m_registration == 0) return;
    ent->m_inPass = true;
    g_running.insert(FirstAfter(ent->m_registration), Running{ent->m_registration, ent});
    ++g_runningVersion;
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
    // Entries that stopped running leave; they come back when they run again.
    const size_t before = g_running.size();
    std::erase_if(g_running, [](const Running& r) {
        Entity* e = r.ent.get();
        if (e && e->enabled() && e->gameObject().activeInHierarchy()) return false;
        if (e) e->m_inPass = false;
        return true;
    });
    if (g_running.size() != before) ++g_runningVersion;
    // Entities that start running during the pass are reached in it when they come later in
    // the order; the walk finds its place again after each change to the list.
    for (size_t i = 0; i < g_running.size();) {
        const uint64_t registration = g_running[i].registration;
        const uint64_t version = g_runningVersion;
        Entity* e = g_running[i].ent.get();
        if (e && e->enabled() && e->gameObject().activeInHierarchy()) e->EntityUpdate(dt);
        if (g_runningVersion == version)
            ++i;
        else
            i = static_cast<size_t>(FirstAfter(registration) - g_running.begin());
    }
}

const std::vector<engine::Ref<Entity>>& EntityManager::allEnts() {
    return g_allEnts;
}
int EntityManager::count() {
    return g_count;
}
int EntityManager::runningCount() {
    return static_cast<int>(g_running.size());
}

} // namespace game
