#include "game/world/Spawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "game/core/GameHooks.h"
#include "game/world/Kit.h"

namespace game {
namespace {
constexpr size_t kSpawnerCapacity = 1024;

std::vector<engine::Ref<Spawner>>& List() {
    static std::vector<engine::Ref<Spawner>> list = [] {
        std::vector<engine::Ref<Spawner>> v;
        v.reserve(kSpawnerCapacity);
        return v;
    }();
    return list;
}

const bool g_reset = engine::StaticReset::Register([] { List().clear(); });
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
    // The new-round reset arms every spawner; bound once per scene by the first spawner.
    if (!GameHooks::respawnAllSpawners) GameHooks::respawnAllSpawners = &Spawner::RespawnAllObjects;
}

void Spawner::SetKit(Kit* kit) {
    m_kit = kit;
}

} // namespace game
