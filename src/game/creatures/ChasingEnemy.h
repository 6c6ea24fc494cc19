#pragma once
// A fish that swims straight at a weaker player while the player is close, and wanders a
// fresh path from wherever the chase ended.
#include "game/creatures/Enemy.h"

namespace game {

class ChasingEnemy : public Enemy {
public:
    float chaseSpeed = 0;

    void Awake() override;
    void EntityUpdate(float dt) override;
    void ChasePlayer(float dt);
};

} // namespace game
