#pragma once
// A world chunk on the kit grid: a designer-made rectangle of obstacles and spawner markers.
// It notices the player entering it, shows or hides itself by grid distance from the player's
// kit, and switches its spawner markers on and off by their distance from the view at a
// bounded rate.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "game/util/Vec2Int.h"
#include "game/world/SpawnPercentages.h"

namespace game {

class Spawner;

class Kit : public engine::Component {
public:
    // Pass-overs of spawners whose object is out, allowed in one frame before the check stops.
    static constexpr int kMaxSpawnedPassOvers = 6;
    // Grid distance from the player's kit from which a kit is hidden.
    static constexpr float kHideDistance = 1.5f;

    engine::Rect localRect{};
    float scale = 1;
    SpawnPercentages spawnSetup;
    std::vector<engine::Ref<Spawner>> spawners;
    bool active = false; // the player was inside localRect last frame
    Vec2Int m_location{};
    int kitLevel = 0;
    float spawnersToUpdatePerSecond = 100;
    int currentSpawnerUpdateItter = 0;
    bool defaultKit = false;

    // Grid cell loc, laid out from the kit at spawnedByLoc whose world centre is spawnPos.
    void SetLocationWithOffset(Vec2Int loc, Vec2Int spawnedByLoc, engine::Vec2 spawnPos);
    // Grid cell loc, its rectangle centred on centrePos.
    void SetLocationRaw(Vec2Int loc, engine::Vec2 centrePos);
    Vec2Int Getlocation() const { return m_location; }
    // World centre of the kit's rectangle.
    engine::Vec2 WorldCentre() const;

    // Enables or disables the spawner components; their objects stay as they are.
    void SetSpawnerStatus(bool status);
    // Activates every spawner object and sets its canSpawn.
    void ForceSpawners(bool status);
    // Shown within 1.5 grid cells of the player's kit, hidden beyond.
    void UpdateBasedOnPlayerRegion(Vec2Int pos);
    // Clears the creatures of its spawners that fade at a stage change.
    void RecycleFadedFish();
    // A level from spawnSetup for one of its enemy spawners, and that level's radius.
    int RollSpawner(float& spawnRadius) const;
    // Applies scale to the kit and its rectangle; repeated calls leave the rectangle as is.
    void RecalculateRect();

    // Creation step: find the spawners, own them, normalise the percentages.
    void Awake() override;
    void Update() override;
    // A disabled or hidden kit switches all its spawner objects off.
    void OnDisable() override;

private:
    void UpdateRegion(engine::Vec2 playerPos);
    void UpdateSpawnerMarkers(engine::Vec2 playerPos, float dt);
};

} // namespace game
