#include "game/world/ChancePooledObjectSpawner.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/pools/ObjectPool.h"

namespace game {

void ChancePooledObjectSpawner::Awake() {
    // Infinite, so the kit's view check always keeps this marker on.
    spawnRadius = std::numeric_limits<float>::max();
    ReserveSlot();
    Spawner::Awake();
}

void ChancePooledObjectSpawner::ReserveSlot() {
    // The placed object hangs under this marker; its slot is made now, not in a round.
    transform().ReserveChildren(transform().children().size() + 1);
}

bool ChancePooledObjectSpawner::HasObject() const {
    // Only while the pool still counts it as ours: a copy that went back by itself (a mine
    // that blew up) may already be out again under another spawner.
    engine::GameObject* obj = spawnedObject.get();
    return obj && ObjectPool::IsHandedOut(obj) && obj->transform().parent() == &transform();
}

void ChancePooledObjectSpawner::Init() {
    if (HasObject() || !templ) return;
    spawnedObject.reset();
    // A copy that went back to the pool by itself (a coin collected, a mine blown up) still
    // hangs here; it moves to the top of the scene, so the marker's one slot is free again.
    for (int i = transform().childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        if (!child.activeSelf() && !ObjectPool::IsHandedOut(&child))
            child.transform().SetParent(nullptr, true);
    }
    if (!(spawnChance > static_cast<float>(engine::Random::Range(0, 100)))) return;
    engine::GameObject* obj = ObjectPool::GetObj(templ);
    if (!templateScale) templateScale = obj->transform().localScale();
    obj->transform().SetParent(&transform(), false);
    obj->transform().SetLocalScale(*templateScale);
    obj->transform().SetLocalPosition({0, 0, 0});
    spawnedObject = obj;
}

void ChancePooledObjectSpawner::OnDisable() {
    if (HasObject()) ObjectPool::Recycle(templ, spawnedObject.get());
    spawnedObject.reset();
}

} // namespace game
