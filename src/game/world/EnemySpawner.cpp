#include "game/world/EnemySpawner.h"

#include "engine/core/SceneContext.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraController.h"
#include "game/core/IRoundSystems.h"
#include "game/creatures/Enemy.h"
#include "game/player/Player.h"
#include "game/pools/EnemyPool.h"
#include "game/world/Kit.h"

namespace game {

int EnemySpawner::enabledSpawners = 0;

namespace {
// The debug overlay's count. The counter needs no reset between scenes: every enabled
// spawner is disabled again when its scene is torn down.
struct SpawnerCount final : ISpawnerCount {
    int ActiveSpawnerCount() const override { return EnemySpawner::enabledSpawners; }
};
SpawnerCount g_count;
} // namespace

float EnemySpawner::ZoomFactor() {
    CameraController* cam = CameraController::instance();
    return cam ? cam->GetCameraViewDiff() : 1.0f;
}

void EnemySpawner::Awake() {
    canSpawn = false;
    Spawner::Awake();
    engine::ClaimSceneService<ISpawnerCount>(&g_count);
}

void EnemySpawner::Start() {
    RollLevel();
    FindPlayer();
}

void EnemySpawner::FindPlayer() {
    if (Player* p = Player::instance()) player = &p->gameObject();
}

void EnemySpawner::RollLevel() {
    // A spawner placed outside any kit keeps its designer level and radius.
    if (Kit* kit = m_kit.get()) spawnLevel = kit->RollSpawner(spawnRadius);
    // Refreshed here too: the kit reads the radius while the marker is off, and a marker that
    // has never run its frame step would otherwise report 0 and never be switched on.
    cachedSpawnRadius = spawnRadius * ZoomFactor();
}

void EnemySpawner::OnEnable() {
    canSpawn = false;
    ++enabledSpawners;
}

void EnemySpawner::OnDisable() {
    --enabledSpawners;
    RollLevel();
}

void EnemySpawner::Update() {
    cachedSpawnRadius = spawnRadius * ZoomFactor();
    if (IsSpawned()) return;
    if (!player.alive()) FindPlayer();
    engine::GameObject* p = player.get();
    if (!p) return;
    engine::Vec2 d = m_transform->position().xy() - p->transform().position().xy();
    if (d.SqrLength() >= cachedSpawnRadius * cachedSpawnRadius) {
        canSpawn = true;
    } else if (canSpawn) {
        Spawn();
        canSpawn = false;
    }
}

void EnemySpawner::Spawn() {
    EnemyPool* pool = EnemyPool::instance();
    if (!pool) return;
    TakeEnemy(pool->GetEnemy(spawnLevel, m_transform->position()));
}

void EnemySpawner::TakeEnemy(engine::GameObject* obj) {
    Enemy* e = obj ? obj->GetComponent<Enemy>() : nullptr;
    if (!e) return;
    myEnemy = e;
    myEnemyTransform = &obj->transform();
    e->mySpawner = this;
}

bool EnemySpawner::ShouldDespawn() {
    Enemy* e = myEnemy.get();
    if (!e) return false;
    myEnemyTransform = &e->transform();
    if (!player.alive()) FindPlayer();
    engine::GameObject* p = player.get();
    if (!p) return false;
    engine::Vec2 d = myEnemyTransform->position().xy() - p->transform().position().xy();
    return d.SqrLength() > SquaredRadius();
}

void EnemySpawner::RemoveSpawnedObject() {
    myEnemy.reset();
    myEnemyTransform = nullptr;
}

void EnemySpawner::DisableSpawnedObject() {
    Enemy* e = myEnemy.get();
    if (e && e->gameObject().activeSelf()) e->Recycle();
}

void EnemySpawner::DisableFadedObject() {
    Enemy* e = myEnemy.get();
    if (e && e->gameObject().activeSelf() && e->CheckFadeCondition()) e->Recycle();
}

} // namespace game
