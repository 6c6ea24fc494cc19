#pragma once
// Every few seconds rolls whether a shooting fish comes in; the chance follows a curve over
// the round's game time.
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Curve.h"

namespace game {

class ShootingFishSpawner : public engine::Component {
public:
    engine::TemplatePtr shootingFishTemplate;
    float spawnCheckIntervals = 5;
    engine::Curve spawnChance; // game time, seconds -> percent
    float currentCheckTimer = 0;

    void Update() override;
};

} // namespace game
