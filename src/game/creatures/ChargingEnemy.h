#pragma once
// A fish that notices a weaker player, turns to stare at it, locks the direction and rushes
// along it in a straight line, then slows down and wanders on from where it stopped.
#include "game/creatures/Enemy.h"

namespace game {

enum class ChargingEnemyStates : int {
    Wandering = 0,
    FollowPlayer = 1,
    ChargeDelay = 2,
    ChargeSpeedIncrease = 3,
    ChargeSpeedDecrease = 4,
};

class ChargingEnemy : public Enemy {
public:
    float followPlayerTime = 0;
    float chargeDelay = 0;
    float chargeSpeed = 0;
    float accelerationSpeed = 0;
    float decelerationSpeed = 0;

    float currentChargeTimer = 0;
    engine::Vec3 playerDiffVec{};
    engine::Vec3 chargeDir{};
    ChargingEnemyStates currentState = ChargingEnemyStates::Wandering;
    engine::Vec3 velocity{};
    engine::Vec3 lastVel{};

    void Awake() override;
    void EntityUpdate(float dt) override;
    void Restart() override;
};

} // namespace game
