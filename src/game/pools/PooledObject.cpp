#include "game/pools/PooledObject.h"

#include "engine/core/GameObject.h"
#include "game/pools/ObjectPool.h"

namespace game {

// Set once by the first spawner; it keeps no state, so it stays right for every later scene.
std::function<void(engine::Component&)> PooledObject::clearSpawnerObject;

void PooledObject::OnDisable() {
    ObjectPool::Recycle(myTemplate, &gameObject());
    if (mySpawner.alive() && clearSpawnerObject) clearSpawnerObject(*mySpawner);
}

} // namespace game
