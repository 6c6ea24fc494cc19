#include "game/pools/PooledObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "game/pools/ObjectPool.h"

namespace game {

std::function<void(engine::Component&)> PooledObject::clearSpawnerObject;

namespace {
const bool g_reset =
    engine::StaticReset::Register([] { PooledObject::clearSpawnerObject = nullptr; });
}

void PooledObject::OnDisable() {
    ObjectPool::Recycle(myTemplate, &gameObject());
    if (mySpawner.alive() && clearSpawnerObject) clearSpawnerObject(*mySpawner);
}

} // namespace game
