#include "game/world/KitManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/pools/ObjectPool.h"
#include "game/util/TideUtils.h"
#include "game/world/ChancePooledObjectSpawner.h"
#include "game/world/GoldFishSpawner.h"
#include "game/player/Player.h"
#include "game/world/Kit.h"
#include "game/world/Spawner.h"

namespace game {
namespace {

// The eight neighbours, in the order the cells are filled.
constexpr Vec2Int kNeighbours[8] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                    {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
} // namespace

int KitManager::MaxGridKits() {
    const int r = static_cast<int>(std::ceil(kForgetDistance));
    int n = 0;
    for (int x = -r; x <= r; ++x)
        for (int y = -r; y <= r; ++y)
            if (static_cast<float>(x * x + y * y) < kForgetDistance * kForgetDistance) ++n;
    return n;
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
    ClaimInstance();
    engine::Scene& sc = scene();
    // Markers of a pooled kit first wake during a round; their room is made here instead.
    // Each marker may hold one object (a coin, a mine, a gold fish) at a time, so the object
    // pool gets one idle copy per marker now and a round never makes new ones.
    std::vector<ChancePooledObjectSpawner*> markers;
    std::vector<GoldFishSpawner*> goldMarkers;
    std::vector<std::pair<engine::TemplatePtr, int>> placeable;
    auto count = [&placeable](const engine::TemplatePtr& tpl) {
        if (!tpl) return;
        auto it = std::find_if(placeable.begin(), placeable.end(),
                               [&](const auto& p) { return p.first == tpl; });
        if (it == placeable.end())
            placeable.emplace_back(tpl, 1);
        else
            ++it->second;
    };
    auto prepared = [&](engine::GameObject* kit) {
        markers.clear();
        kit->GetComponentsInChildren<ChancePooledObjectSpawner>(markers, true);
        for (ChancePooledObjectSpawner* m : markers) {
            m->ReserveSlot();
            count(m->templ);
        }
        goldMarkers.clear();
        kit->GetComponentsInChildren<GoldFishSpawner>(goldMarkers, true);
        for (GoldFishSpawner* g : goldMarkers)
            count(g->templ);
        return kit;
    };
    const int gridKits = MaxGridKits();
    for (const PlatformDifficultyContainer& c : kits) {
        RecycleList& pool = kitPools[c.spawnLevel];
        std::vector<engine::TemplatePtr>& levelTemplates = templatesByLevel[c.spawnLevel];
        pool.Pool.reserve(static_cast<size_t>(std::max(idleKitsPerStage, gridKits) + 16));
        for (const engine::TemplatePtr& t : c.levelKits) {
            FF_ASSERT(t, "a kit container lists an empty kit template");
            levelTemplates.push_back(t);
            pool.Recycle(prepared(sc.Instantiate(*t)));
        }
        // The extra copies go round the templates, so every kit stays as likely as the next.
        for (size_t i = 0; pool.Count() < idleKitsPerStage && !c.levelKits.empty(); ++i)
            pool.Recycle(prepared(sc.Instantiate(*c.levelKits[i % c.levelKits.size()])));
        maxSpawnLevel = std::max(maxSpawnLevel, c.spawnLevel);
    }
    for (const auto& [tpl, markerCount] : placeable)
        ObjectPool::Prewarm(tpl, markerCount);
    spareCells.reserve(static_cast<size_t>(gridKits) * 2 + 16);
    spareColumns.reserve(static_cast<size_t>(gridKits) + 16);
    // The grid's map nodes are made now, as many as the bounded grid can hold; cells and
    // columns that come and go reuse them.
    {
        Cells cells;
        std::map<int, Cells> columns;
        for (int i = 0; i < gridKits + 8; ++i) {
            cells[i];
            columns[i];
        }
        while (!cells.empty())
            spareCells.push_back(cells.extract(cells.begin()));
        while (!columns.empty())
            spareColumns.push_back(columns.extract(columns.begin()));
    }
    if (IsInstance()) engine::ClaimSceneInstance<IKitRestart>(this, *this);
}

void KitManager::OnDestroy() {
    ReleaseInstance();
    if (engine::SceneContext* c = engine::CurrentContext()) c->Release<IKitRestart>(this);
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

std::map<int, engine::Ref<Kit>>& KitManager::Column(int x) {
    auto it = kitLocations.find(x);
    if (it != kitLocations.end()) return it->second;
    if (spareColumns.empty()) return kitLocations[x];
    auto node = std::move(spareColumns.back());
    spareColumns.pop_back();
    node.key() = x;
    node.mapped().clear();
    return kitLocations.insert(std::move(node)).position->second;
}

void KitManager::PutKit(Vec2Int cell, Kit* kit) {
    Cells& col = Column(cell.x);
    auto it = col.find(cell.y);
    if (it != col.end()) {
        it->second = kit;
    } else if (!spareCells.empty()) {
        auto node = std::move(spareCells.back());
        spareCells.pop_back();
        node.key() = cell.y;
        node.mapped() = kit;
        col.insert(std::move(node));
    } else {
        col[cell.y] = kit;
    }
}

void KitManager::ForgetFarKits(Vec2Int block) {
    for (auto col = kitLocations.begin(); col != kitLocations.end();) {
        Cells& cells = col->second;
        for (auto cell = cells.begin(); cell != cells.end();) {
            Kit* k = cell->second.get();
            bool drop = !k;
            if (k) {
                const Vec2Int d = k->m_location - block;
                drop =
                    static_cast<float>(d.x * d.x + d.y * d.y) >= kForgetDistance * kForgetDistance;
                if (drop && k->defaultKit)
                    k->gameObject().SetActive(false); // it belongs to its container
                else if (drop)
                    ReturnToPool(k);
            }
            auto next = std::next(cell);
            if (drop) spareCells.push_back(cells.extract(cell));
            cell = next;
        }
        auto next = std::next(col);
        if (cells.empty()) spareColumns.push_back(kitLocations.extract(col));
        col = next;
    }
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
        const engine::TemplatePtr& tpl = TideUtils::GetRandom(t->second);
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
    ForgetFarKits(block);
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
    ReturnFadedKits(false);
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
    ReturnFadedKits(true);
    HideStaleDefaultKits();
}

// The receding kits of the last stage change go back to their pools, switched on again for
// their next use; with `recycleFish` their outgrown fish go back first.
void KitManager::ReturnFadedKits(bool recycleFish) {
    for (const engine::Ref<Kit>& f : fadedKits)
        if (Kit* k = f.get()) {
            if (recycleFish) k->RecycleFadedFish();
            ReturnToPool(k);
            k->SetEnabled(true);
        }
    fadedKits.clear();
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
    ReturnFadedKits(false);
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
        while (!col.second.empty())
            spareCells.push_back(col.second.extract(col.second.begin()));
    while (!kitLocations.empty())
        spareColumns.push_back(kitLocations.extract(kitLocations.begin()));
}

void KitManager::StartGrid(Vec2Int at, bool offsetPlacement) {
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
