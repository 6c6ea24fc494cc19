#include "game/world/GoldFishSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/creatures/Enemy.h"
#include "game/pools/ObjectPool.h"

namespace game {

void GoldFishSpawner::Spawn() {
    // Disarmed by the caller either way: a miss waits for the player to leave and come back.
    if (engine::Random::Range(0, 100) >= spawnChance || !templ) return;
    TakeEnemy(ObjectPool::GetObj(templ, m_transform->position()));
}

void GoldFishSpawner::Recycle() {
    Enemy* e = myEnemy.get();
    if (!e) return;
    ObjectPool::Recycle(templ, &e->gameObject());
    RemoveSpawnedObject();
}

} // namespace game
