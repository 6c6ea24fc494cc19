#include "game/world/PooledObjectSpawner.h"

#include "engine/core/Transform.h"
#include "game/pools/ObjectPool.h"
#include "game/pools/PooledObject.h"

namespace game {

void PooledObjectSpawner::Awake() {
    Entity::Awake();
    // A copy switched off goes back to the pool by its PooledObject, which clears myObj here so
    // the next round places a new one.
    if (!PooledObject::clearSpawnerObject)
        PooledObject::clearSpawnerObject = [](engine::Component& spawner) {
            if (auto* s = dynamic_cast<PooledObjectSpawner*>(&spawner)) s->myObj.reset();
        };
}

void PooledObjectSpawner::Start() {
    SpawnObject();
}

void PooledObjectSpawner::Restart() {
    if (!myObj.alive()) SpawnObject();
}

void PooledObjectSpawner::SpawnObject() {
    if (!templ) return;
    engine::GameObject* obj = ObjectPool::GetObj(templ, transform().position());
    myObj = obj;
    if (auto* po = obj->GetComponent<PooledObject>()) {
        po->SetTemplate(templ);
        po->SetSpawner(this);
    }
}

} // namespace game
