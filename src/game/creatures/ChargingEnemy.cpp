/*
 * Adds a timed charge to the wandering fish as a state machine stepped once per EntityUpdate.
 * Wandering uses Enemy's helpers; the other states turn the fish or drive location through
 * velocity. Whatever the state, the result is written to the transform at the end, before Enemy's
 * own step runs.
 */
#include "game/creatures/ChargingEnemy.h"

#include "engine/core/GameObject.h"

namespace game {

void ChargingEnemy::Awake() {
    // Keeps Enemy::EntityUpdate from wandering as well, which would move the fish twice in a
    // frame.
    overridden = true;
    Enemy::Awake();
}

void ChargingEnemy::EntityUpdate(float dt) {
    playerDiffVec = PlayerPosition() - m_transform->position();
    switch (currentState) {
    case ChargingEnemyStates::Wandering:
        Wander(dt);
        UpdateRotation(true);
        UpdateAnimations();
        HandleWallHit(dt);
        if (IsDangerous() &&
            playerDiffVec.SqrLength() < playerDetectionRadius * playerDetectionRadius) {
            currentState = ChargingEnemyStates::FollowPlayer;
            currentChargeTimer = followPlayerTime;
            // The warning stays on for the whole charge, since UpdateAnimations runs only while
            // wandering.
            ToggleWarningObjects(true);
            chargeDir = playerDiffVec.Normalized();
            UpdateRotation(chargeDir);
        }
        break;
    case ChargingEnemyStates::FollowPlayer:
        if (currentChargeTimer > 0) {
            currentChargeTimer -= dt;
            UpdateRotation(playerDiffVec.Normalized());
        } else {
            // The direction is locked here; the player can still dodge during the delay.
            currentChargeTimer = chargeDelay;
            chargeDir = playerDiffVec.Normalized();
            currentState = ChargingEnemyStates::ChargeDelay;
        }
        break;
    case ChargingEnemyStates::ChargeDelay:
        if (currentChargeTimer > 0)
            currentChargeTimer -= dt;
        else
            currentState = ChargingEnemyStates::ChargeSpeedIncrease;
        break;
    case ChargingEnemyStates::ChargeSpeedIncrease:
        lastVel = velocity;
        // Speed changes by at most accelerationSpeed * dt: with chargeSpeed 10 and
        // accelerationSpeed 20, a fish at rest needs half a second.
        velocity =
            engine::Vec3::MoveTowards(velocity, chargeDir * chargeSpeed, accelerationSpeed * dt);
        // An unchanged velocity means the target speed was already reached, so braking starts on
        // the next step.
        if ((lastVel - velocity).SqrLength() <= 0)
            currentState = ChargingEnemyStates::ChargeSpeedDecrease;
        location += velocity * dt;
        startPos = location;
        break;
    case ChargingEnemyStates::ChargeSpeedDecrease:
        velocity = engine::Vec3::MoveTowards(velocity, engine::Vec3{}, decelerationSpeed * dt);
        if (velocity.SqrLength() <= 0) {
            currentState = ChargingEnemyStates::Wandering;
            ToggleWarningObjects(false);
        }
        location += velocity * dt;
        timer = 0;
        // Moving the path's start along with the fish keeps Wander from pulling it back to where
        // the charge began.
        startPos = location;
        break;
    }
    lastPos = location;
    m_transform->SetPosition(location);
    m_transform->SetEulerAngles(rotation);
    Enemy::EntityUpdate(dt);
}

void ChargingEnemy::Restart() {
    currentState = ChargingEnemyStates::Wandering;
    velocity = {};
    Enemy::Restart();
}

} // namespace game
