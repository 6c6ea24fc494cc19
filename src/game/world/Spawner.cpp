#include "game/world/Spawner.h"

#include "engine/core/GameObject.h"
#include "game/core/IRoundSystems.h"
#include "game/world/Kit.h"
#include "engine/core/SceneContext.h"

namespace game {
namespace {
constexpr size_t kSpawnerCapacity = 1024;

// The scene's spawners; it is also what the round reset arms through ISpawnerRespawn.
struct SpawnerRegistry final : ISpawnerRespawn {
    std::vector<engine::Ref<Spawner>> list;
    SpawnerRegistry() { list.reserve(kSpawnerCapacity); }
    void RespawnAllSpawners() override { Spawner::RespawnAllObjects(); }
};

std::vector<engine::Ref<Spawner>>& List() {
    if (engine::SceneContext* c = engine::CurrentContext()) return c->Data<SpawnerRegistry>().list;
    static std::vector<engine::Ref<Spawner>> none; // no scene: nothing registers
    none.clear();
    return none;
}
} // namespace

std::vector<engine::Ref<Spawner>>& Spawner::allSpawners() {
    return List();
}

void Spawner::RespawnAllObjects() {
    for (const engine::Ref<Spawner>& s : List())
        if (Spawner* sp = s.get()) sp->SetCanSpawn(true);
}

void Spawner::Awake() {
    m_transform = &transform();
    List().emplace_back(this);
    // The new-round reset arms every spawner; the registry is claimed by the first spawner.
    if (engine::SceneContext* c = engine::CurrentContext())
        c->ClaimForScene<ISpawnerRespawn>(&c->Data<SpawnerRegistry>());
}

void Spawner::SetKit(Kit* kit) {
    m_kit = kit;
}

} // namespace game
