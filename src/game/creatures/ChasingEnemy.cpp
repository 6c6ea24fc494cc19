#include "game/creatures/ChasingEnemy.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"

namespace game {

void ChasingEnemy::Awake() {
    overridden = true;
    Enemy::Awake();
}

void ChasingEnemy::EntityUpdate(float dt) {
    Player* p = player();
    if (p && p->currentState() != Player::PlayerStates::Dead) {
        // The warning shows exactly while it chases; neither step below moves the object.
        const bool chase = PlayerInDetectionRange();
        if (chase) {
            ChasePlayer(dt);
            ToggleWarningObjects(true);
            lastPos = location;
        } else {
            Wander(dt);
            UpdateRotation(true);
            ToggleWarningObjects(false);
            lastPos = m_transform->position();
            CheckDespawn();
            HandleWallHit(dt);
        }
        m_transform->SetPosition(location);
        rotationObj->transform().SetEulerAngles(rotation);
    }
    Enemy::EntityUpdate(dt);
}

void ChasingEnemy::ChasePlayer(float dt) {
    location =
        engine::Vec3::MoveTowards(m_transform->position(), PlayerPosition(), chaseSpeed * dt);
    UpdateRotation(true);
    // A fresh wander path starts wherever the chase ends.
    startPos = m_transform->position();
    timerDir = 1;
    timer = 0;
}

} // namespace game
