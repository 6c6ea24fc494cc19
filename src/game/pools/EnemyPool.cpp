/*
 * Fills one recycle list per level requirement at creation, then serves every request from those
 * lists. Templates of the same level share a list, so returning an object needs its level but not
 * its template.
 */
#include "game/pools/EnemyPool.h"

#include "engine/core/Scene.h"
#include "game/util/TideUtils.h"

namespace game {

void EnemyPool::Awake() {
    ClaimInstance();
    enemyPools.clear();
    enemyTemplates.clear();
    engine::Scene& sc = scene();
    enemyContainer = sc.CreateGameObject("EnemyContainer");
    for (const EnemyTemplate& e : data) {
        FF_ASSERT(e.tpl, "EnemyPool data holds an empty template");
        // The lookup creates the list even when the record asks for zero copies, so both maps hold
        // the same levels. Two level 2 templates with three copies each give one list of six.
        RecycleList& pool = enemyPools[e.levelRequirement];
        enemyTemplates[e.levelRequirement].push_back(e.tpl);
        for (int i = 0; i < e.copies; ++i) {
            engine::GameObject* copy = sc.Instantiate(*e.tpl);
            pool.Recycle(copy);
            copy->transform().SetParent(&enemyContainer->transform(), true);
        }
    }
}

engine::GameObject* EnemyPool::GetEnemy(int levelRequirement, engine::Vec3 position) {
    auto t = enemyTemplates.find(levelRequirement);
    FF_ASSERT(t != enemyTemplates.end() && !t->second.empty(),
              "EnemyPool has no enemies of the requested level requirement");
    const engine::TemplatePtr& tpl = TideUtils::GetRandom(t->second);
    // at() finds the list because Awake adds a level to both maps together.
    return enemyPools.at(levelRequirement).RetrieveOrCreateRandom(*tpl, position);
}

void EnemyPool::Recycle(int levelRequirement, engine::GameObject* obj) {
    auto p = enemyPools.find(levelRequirement);
    FF_ASSERT(p != enemyPools.end(), "EnemyPool has no pool for the requested level requirement");
    p->second.Recycle(obj);
}

} // namespace game
