#pragma once
// Base of the spawner markers in kits: places one object when the player comes near and
// nothing more until that object is gone. Every spawner ever woken is listed in allSpawners
// so a new round can arm them all, active or not.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class Kit;

class Spawner : public engine::Component {
public:
    // Every spawner ever created, in creation order; never shrinks during a scene.
    static std::vector<engine::Ref<Spawner>>& allSpawners();
    // Arms every spawner in allSpawners (the new-round handler).
    static void RespawnAllObjects();

    bool canSpawn = true;
    engine::Transform* m_transform = nullptr; // own placement, cached at creation
    float spawnRadius = 0;
    engine::Ref<Kit> m_kit;

    virtual float SpawnRadius() const { return spawnRadius; }
    virtual void SetSpawnRadius(float r) { spawnRadius = r; }
    // Whether the spawner's object is out in the world.
    virtual bool IsSpawned() const { return false; }

    // Creation step: cache the placement, join allSpawners.
    void Awake() override;
    virtual void Spawn() {}
    virtual void DisableSpawnedObject() {}
    virtual void DisableFadedObject() {}
    virtual void Recalculate(float size) { (void)size; }
    // Called by the kit each time it is placed.
    virtual void Init() {}

    void SetCanSpawn(bool status) { canSpawn = status; }
    void SetKit(Kit* kit);
};

} // namespace game
