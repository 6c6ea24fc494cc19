#pragma once
// A mine: any contact with the player ends the round. A weaker player is bitten by the fish
// rule; a stronger one "eats" it, which blows it up. It takes no part in the entity pass.
#include "engine/core/Template.h"
#include "game/creatures/Enemy.h"

namespace game {

class SeaMine : public Enemy {
public:
    engine::TemplatePtr explosionPFX;

    // Nothing at creation: not registered, never moved, warned, despawned or faded.
    void Awake() override {}
    void EntityUpdate(float dt) override { (void)dt; }
    void Recycle() override;
    void OnKilled(bool _shouldReceiveDoublePoints = false) override;
};

} // namespace game
