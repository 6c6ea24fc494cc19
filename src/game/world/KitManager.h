#pragma once
// Keeps the grid of kits around the player: the player's kit and its eight neighbours are
// shown, farther kits are hidden but kept, so swimming back finds the same world. Kits left
// far behind go back to their pool, so a long swim neither grows the world without bound nor
// makes new copies once the pools hold enough. Cells are filled as the player enters kits,
// from pools of the difficulty of the player's evolution stage; a stage change or a new round
// starts a fresh grid.
//
// Its creation step claims the scene's KitManager entry and, for the round reset in core, the
// IKitRestart entry.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "game/core/IRoundSystems.h"
#include "game/pools/RecycleList.h"
#include "game/util/Vec2Int.h"
#include "game/world/PlatformDifficultyContainer.h"

namespace game {

class Kit;

class KitManager : public engine::Component,
                   public engine::SceneSingleton<KitManager>,
                   public IKitRestart {
public:
    using engine::SceneSingleton<KitManager>::instance;
    // Grid distance from the player's kit from which a kit leaves the grid for its pool.
    static constexpr float kForgetDistance = 3.0f;
    // Kits the grid can hold at once: the cells closer than kForgetDistance.
    static int MaxGridKits();

    // Designer data, index i holding spawnLevel i.
    std::vector<PlatformDifficultyContainer> kits;
    int maxSpawnLevel = 0;
    std::map<int, RecycleList> kitPools;
    std::map<int, std::vector<engine::TemplatePtr>> templatesByLevel;
    std::map<int, std::map<int, engine::Ref<Kit>>> kitLocations;
    Vec2Int currentKitPos{0, 0};
    std::vector<engine::Ref<Kit>> fadedKits;
    // Idle copies made at creation for each stage (at least one of each template), so that a
    // round needs no new ones; MaxGridKits() is enough for any swim.
    int idleKitsPerStage = 0;

    void PlayerEnteredRegion(Vec2Int block);
    void GenerateSurroundingKits(Vec2Int block);
    // A kit for the current stage, not yet placed (block is not used).
    Kit* SpawnKit(Vec2Int block, bool defaultKit = false);
    // New round: the grid starts again at (0, 0) around the player.
    void Restart();
    void RestartKits() override { Restart(); }
    // After a stage change: the active kits fade, a grid of the new stage is built.
    void SpawnLeveledUpKits();
    void DisableAllActiveSpawners();
    // The receding faded kits arrived: clear their faded fish and pool them.
    void RecycleFadedKitFish();

    // The kit in a grid cell, or null.
    Kit* KitAt(Vec2Int cell) const;
    int GridKitCount() const;
    // Player placement and stage as the grid sees them.
    static engine::Vec2 PlayerPosition();
    static int PlayerStage();

    int ExecutionOrder() const override { return -100; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PutKit(Vec2Int cell, Kit* kit);
    void ReturnToPool(Kit* kit);
    void ReturnFadedKits(bool recycleFish);
    void ClearGrid();
    // Pools the kits at kForgetDistance or more from block and drops their cells.
    void ForgetFarKits(Vec2Int block);
    // The column x of the grid, made from a spare map node when there is one.
    std::map<int, engine::Ref<Kit>>& Column(int x);
    void StartGrid(Vec2Int at, bool offsetPlacement);
    void HideStaleDefaultKits();

    // Map nodes of dropped cells and columns, reused so that moving the grid allocates nothing.
    using Cells = std::map<int, engine::Ref<Kit>>;
    std::vector<Cells::node_type> spareCells;
    std::vector<std::map<int, Cells>::node_type> spareColumns;
};

} // namespace game
