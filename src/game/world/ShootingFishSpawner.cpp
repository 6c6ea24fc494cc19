#include "game/world/ShootingFishSpawner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"

namespace game {

void ShootingFishSpawner::Update() {
    currentCheckTimer -= engine::Time::deltaTime();
    if (currentCheckTimer >= 0) return;
    const int c = static_cast<int>(std::floor(spawnChance.Evaluate(GameController::GetGameTime())));
    // Shooting fish are not pooled: each one is a new copy that manages itself.
    if (c > engine::Random::Range(0, 100) && shootingFishTemplate)
        scene().Instantiate(*shootingFishTemplate);
    currentCheckTimer = spawnCheckIntervals;
}

} // namespace game
