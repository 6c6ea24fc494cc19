#pragma once
// An enemy spawner for gold fish: fires like any enemy spawner, but places its fish only by
// chance, from ObjectPool instead of the enemy pool.
#include "engine/core/Template.h"
#include "game/world/EnemySpawner.h"

namespace game {

class GoldFishSpawner : public EnemySpawner {
public:
    int spawnChance = 0; // percent
    engine::TemplatePtr templ;

    void Spawn() override;
    // The gold fish leaves the world: back to ObjectPool, forgotten.
    void Recycle();
};

} // namespace game
