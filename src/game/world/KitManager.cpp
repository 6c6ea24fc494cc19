#include "game/world/KitManager.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "game/core/GameHooks.h"
#include "game/player/Player.h"
#include "game/world/Kit.h"
#include "game/world/Spawner.h"

namespace game {
namespace {
engine::Ref<KitManager> g_instance;
const bool g_reset = engine::StaticReset::Register([] { g_instance.reset(); });

// The eight neighbours, in the order the cells are filled.
constexpr Vec2Int kNeighbours[8] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                    {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
} // namespace

KitManager* KitManager::instance() {
    return g_instance.get();
}

engine::Vec2 KitManager::PlayerPosition() {
    Player* p = Player::instance();
    return p ? p->transform().position().xy() : engine::Vec2{};
}

int KitManager::PlayerStage() {
    Player* p = Player::instance();
    if (!p || p->majorTransformationIntervals <= 0) return 0;
    return p->level / p->majorTransformationIntervals;
}

void KitManager::Awake() {
    g_instance = this;
    engine::Scene& sc = scene();
    for (const PlatformDifficultyContainer& c : kits) {
        if (!kitPools.count(c.spawnLevel)) {
            kitPools[c.spawnLevel];
            templatesByLevel[c.spawnLevel];
        }
        for (const engine::TemplatePtr& t : c.levelKits) {
            FF_ASSERT(t, "a kit container lists an empty kit template");
            templatesByLevel[c.spawnLevel].push_back(t);
            kitPools[c.spawnLevel].Recycle(sc.Instantiate(*t));
        }
        maxSpawnLevel = std::max(maxSpawnLevel, c.spawnLevel);
    }
    GameHooks::restartKits = [] {
        if (KitManager* km = instance()) km->Restart();
    };
}

void KitManager::OnDestroy() {
    if (g_instance.raw() == this) g_instance.reset();
}

void KitManager::Start() {
    // A round started before the first frame has laid out its grid already.
    if (kitLocations.empty()) StartGrid(currentKitPos, false);
}

Kit* KitManager::KitAt(Vec2Int cell) const {
    auto col = kitLocations.find(cell.x);
    if (col == kitLocations.end()) return nullptr;
    auto it = col->second.find(cell.y);
    return it == col->second.end() ? nullptr : it->second.get();
}

int KitManager::GridKitCount() const {
    int n = 0;
    for (const auto& col : kitLocations)
        for (const auto& cell : col.second)
            if (cell.second.alive()) ++n;
    return n;
}

void KitManager::PutKit(Vec2Int cell, Kit* kit) {
    kitLocations[cell.x][cell.y] = kit;
}

Kit* KitManager::SpawnKit(Vec2Int block, bool defaultKit) {
    (void)block;
    const int key = std::min(PlayerStage(), maxSpawnLevel);
    Kit* kit = nullptr;
    if (defaultKit) {
        FF_ASSERT(key >= 0 && key < static_cast<int>(kits.size()),
                  "no kit container for the current evolution stage");
        kit = kits[static_cast<size_t>(key)].GetDefaultKit();
        FF_ASSERT(kit, "the kit container has no default kit");
        kit->gameObject().SetActive(true);
        kit->defaultKit = true;
    } else {
        auto t = templatesByLevel.find(key);
        FF_ASSERT(t != templatesByLevel.end() && !t->second.empty(),
                  "no kit templates for the current evolution stage");
        const auto& list = t->second;
        const engine::TemplatePtr& tpl =
            list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        engine::GameObject* obj = kitPools[key].RetrieveOrCreateRandom(*tpl);
        // A copy made from an empty pool comes back as created; make sure it is shown.
        obj->SetActive(true);
        kit = obj->GetComponent<Kit>();
        FF_ASSERT(kit, "a kit template carries no Kit");
    }
    kit->kitLevel = key;
    kit->SetEnabled(true);
    kit->SetSpawnerStatus(true);
    kit->RecalculateRect();
    for (const engine::Ref<Spawner>& s : kit->spawners)
        if (Spawner* sp = s.get()) sp->Init();
    return kit;
}

void KitManager::GenerateSurroundingKits(Vec2Int block) {
    Kit* centre = KitAt(block);
    engine::Vec2 c = centre ? centre->WorldCentre() : PlayerPosition();
    kitLocations[block.x + 1];
    kitLocations[block.x - 1];
    for (Vec2Int d : kNeighbours) {
        Vec2Int cell = block + d;
        if (KitAt(cell)) continue;
        Kit* kit = SpawnKit(cell, false);
        PutKit(cell, kit);
        kit->SetLocationWithOffset(cell, block, c);
    }
}

void KitManager::PlayerEnteredRegion(Vec2Int block) {
    currentKitPos = block;
    for (auto& col : kitLocations)
        for (auto& cell : col.second)
            if (Kit* k = cell.second.get()) k->UpdateBasedOnPlayerRegion(block);
    GenerateSurroundingKits(block);
}

void KitManager::DisableAllActiveSpawners() {
    for (auto& col : kitLocations)
        for (auto& cell : col.second)
            if (Kit* k = cell.second.get()) {
                k->SetSpawnerStatus(false);
                k->SetEnabled(false);
            }
}

void KitManager::ReturnToPool(Kit* kit) {
    auto pool = kitPools.find(kit->kitLevel);
    FF_ASSERT(pool != kitPools.end(), "a kit came from a pool that does not exist");
    pool->second.Recycle(&kit->gameObject());
}

void KitManager::SpawnLeveledUpKits() {
    for (const engine::Ref<Kit>& f : fadedKits)
        if (Kit* k = f.get()) {
            ReturnToPool(k);
            k->SetEnabled(true);
        }
    fadedKits.clear();
    for (auto& col : kitLocations)
        for (auto& cell : col.second) {
            Kit* k = cell.second.get();
            if (!k) continue;
            if (k->defaultKit) {
                k->SetSpawnerStatus(false);
                k->SetEnabled(false);
            } else if (k->gameObject().activeSelf()) {
                k->SetSpawnerStatus(false);
                fadedKits.emplace_back(k);
                k->SetEnabled(false);
            } else {
                // A hidden kit goes back to its pool; left out, every stage change would lose
                // copies that nothing ever reuses.
                ReturnToPool(k);
            }
        }
    ClearGrid();
    StartGrid(currentKitPos, false);
}

void KitManager::RecycleFadedKitFish() {
    for (const engine::Ref<Kit>& f : fadedKits)
        if (Kit* k = f.get()) {
            k->RecycleFadedFish();
            ReturnToPool(k);
            k->SetEnabled(true);
        }
    fadedKits.clear();
    HideStaleDefaultKits();
}

void KitManager::HideStaleDefaultKits() {
    // The default kit of an outgrown stage stays where it was when the grid moved on. Once
    // the recession is over it goes too: its receding obstacles would otherwise keep ending
    // the recession of the next stage change at once.
    for (PlatformDifficultyContainer& c : kits) {
        Kit* k = c.defaultKitInstance.get();
        if (k && k->gameObject().activeSelf() && KitAt(k->m_location) != k)
            k->gameObject().SetActive(false);
    }
}

void KitManager::Restart() {
    for (const engine::Ref<Kit>& f : fadedKits)
        if (Kit* k = f.get()) {
            ReturnToPool(k);
            k->SetEnabled(true);
        }
    fadedKits.clear();
    for (auto& col : kitLocations)
        for (auto& cell : col.second) {
            Kit* k = cell.second.get();
            if (!k) continue;
            if (k->defaultKit)
                k->gameObject().SetActive(false);
            else
                ReturnToPool(k);
        }
    ClearGrid();
    // Default kits of earlier stages are off the grid but still in the world, and the round
    // reset has just put their obstacles back; hide them before the new grid is laid out.
    HideStaleDefaultKits();
    currentKitPos = {0, 0};
    StartGrid(currentKitPos, true);
}

void KitManager::ClearGrid() {
    for (auto& col : kitLocations)
        col.second.clear();
    kitLocations.clear();
}

void KitManager::StartGrid(Vec2Int at, bool offsetPlacement) {
    kitLocations[at.x];
    Kit* kit = SpawnKit(at, true);
    PutKit(at, kit);
    engine::Vec2 player = PlayerPosition();
    if (offsetPlacement)
        kit->SetLocationWithOffset(at, at, player);
    else
        kit->SetLocationRaw(at, player);
    kit->ForceSpawners(true);
    GenerateSurroundingKits(at);
}

} // namespace game
