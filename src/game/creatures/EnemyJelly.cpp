#include "game/creatures/EnemyJelly.h"

#include "engine/core/Time.h"
#include "game/player/Player.h"

namespace game {

void EnemyJelly::ToggleWarningObjects(bool status) {
    // Counting starts with the second frame in range: the first one only turns the warning on.
    if (warningEnabled && status) {
        inRangeTimer += engine::Time::deltaTime();
        Player* p = player();
        if (inRangeTimer > inRangeKillDelay && p && p->currentState() != Player::PlayerStates::Dead)
            p->Die(Player::DeathCause::Bite);
    } else {
        inRangeTimer = 0;
    }
    Enemy::ToggleWarningObjects(status);
}

} // namespace game
