#pragma once
// Places one enemy fish whose level is rolled from its kit's percentages when the player
// comes within its radius, after having been outside it. The fish despawns again once it is
// farther than that radius from the player.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/world/Spawner.h"

namespace game {

class Enemy;

class EnemySpawner : public Spawner {
public:
    // Enemy spawners active right now (the debug overlay shows it).
    static int enabledSpawners;

    int spawnLevel = 0;
    engine::Ref<Enemy> myEnemy;
    engine::Transform* myEnemyTransform = nullptr; // valid while myEnemy is alive
    engine::Ref<engine::GameObject> player;        // the player fish, cached on the first frame
    float cachedSpawnRadius = 0;

    float SpawnRadius() const override { return cachedSpawnRadius; }
    float SquaredRadius() const { return cachedSpawnRadius * cachedSpawnRadius; }
    bool IsSpawned() const override { return myEnemy.alive(); }

    // True when its fish is farther from the player than the spawner's radius.
    bool ShouldDespawn();
    // Forget the fish (it left the world).
    void RemoveSpawnedObject();
    // Level and radius from the kit's percentages.
    void RollLevel();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Spawn() override;
    void DisableSpawnedObject() override;
    void DisableFadedObject() override;

protected:
    // Sets the fish the spawner placed and tells the fish about its spawner.
    void TakeEnemy(engine::GameObject* obj);
    static float ZoomFactor();
    void FindPlayer();
};

} // namespace game
