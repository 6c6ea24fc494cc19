#include "game/core/EntityManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Time.h"
#include "game/core/Entity.h"
#include "game/core/GameController.h"

namespace game {
namespace {
// The entities the pass walks, in registration order: every running entity, plus those that
// stopped since the last pass. Entities left behind in hidden kits or pools are not walked,
// so the pass costs what is running, not everything ever registered.
struct Running {
    uint64_t registration;
    engine::Ref<Entity> ent;
};
// The scene's registry, made on first use and gone with the scene.
struct EntityState {
    std::vector<engine::Ref<Entity>> allEnts;
    int count = 0;
    std::vector<Running> running;
    uint64_t nextRegistration = 1;
    uint64_t runningVersion = 0; // bumped when running changes, so the pass finds its place
};
EntityState& St() {
    if (engine::SceneContext* c = engine::CurrentContext()) return c->Data<EntityState>();
    static EntityState none; // no scene: nothing registers for long
    return none;
}

bool Before(const Running& r, uint64_t registration) {
    return r.registration < registration;
}

std::vector<Running>::iterator FirstAfter(uint64_t registration) {
    return std::upper_bound(St().running.begin(), St().running.end(), registration,
                            [](uint64_t reg, const Running& r) { return reg < r.registration; });
}
} // namespace

void EntityManager::AddEntity(Entity* ent) {
    EntityState& st = St();
    st.allEnts.emplace_back(ent);
    ++st.count;
    ent->m_registration = st.nextRegistration++;
}

void EntityManager::RemoveEntity(Entity* ent) {
    const bool inPass = ent->m_inPass;
    ent->m_inPass = false;
    // The registry goes with its scene; finding each entity in it on the way out would cost
    // the square of their number.
    if (engine::Scene* s = engine::Scene::Current(); s && s->IsTearingDown()) return;
    EntityState& st = St();
    auto it = std::find_if(st.allEnts.begin(), st.allEnts.end(),
                           [ent](const engine::Ref<Entity>& r) { return r.raw() == ent; });
    if (it != st.allEnts.end()) st.allEnts.erase(it);
    --st.count;
    if (inPass) {
        auto r =
            std::lower_bound(st.running.begin(), st.running.end(), ent->m_registration, Before);
        if (r != st.running.end() && r->registration == ent->m_registration) {
            st.running.erase(r);
            ++st.runningVersion;
        }
    }
}

void EntityManager::EntityRunning(Entity* ent) {
    EntityState& st = St();
    if (ent->m_inPass || ent->m_registration == 0) return;
    ent->m_inPass = true;
    st.running.insert(FirstAfter(ent->m_registration), Running{ent->m_registration, ent});
    ++st.runningVersion;
}

void EntityManager::ResetAllEntities() {
    EntityState& st = St();
    for (int i = 0; i < st.count && i < static_cast<int>(st.allEnts.size()); ++i) {
        Entity* e = st.allEnts[static_cast<size_t>(i)].get();
        if (e) e->Restart();
    }
}

void EntityManager::Update() {
    RunPass(engine::Time::deltaTime());
}

void EntityManager::RunPass(float dt) {
    EntityState& st = St();
    if (GameController::currentState() != GameStates::Game) return;
    // Entries that stopped running leave; they come back when they run again.
    const size_t before = st.running.size();
    std::erase_if(st.running, [](const Running& r) {
        Entity* e = r.ent.get();
        if (e && e->enabled() && e->gameObject().activeInHierarchy()) return false;
        if (e) e->m_inPass = false;
        return true;
    });
    if (st.running.size() != before) ++st.runningVersion;
    // Entities that start running during the pass are reached in it when they come later in
    // the order; the walk finds its place again after each change to the list.
    for (size_t i = 0; i < st.running.size();) {
        const uint64_t registration = st.running[i].registration;
        const uint64_t version = st.runningVersion;
        Entity* e = st.running[i].ent.get();
        if (e && e->enabled() && e->gameObject().activeInHierarchy()) e->EntityUpdate(dt);
        if (st.runningVersion == version)
            ++i;
        else
            i = static_cast<size_t>(FirstAfter(registration) - st.running.begin());
    }
}

const std::vector<engine::Ref<Entity>>& EntityManager::allEnts() {
    return St().allEnts;
}
int EntityManager::count() {
    return St().count;
}
int EntityManager::runningCount() {
    return static_cast<int>(St().running.size());
}

} // namespace game
