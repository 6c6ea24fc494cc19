#pragma once
// A coin placed by the pooled-object spawners: pays coins and a little health.
#include "engine/core/Template.h"
#include "game/creatures/Pickup.h"

namespace game {

class Coin : public Pickup {
public:
    int coinsValue = 0;
    engine::TemplatePtr coinPFX;

    void OnEnable() override {}
    void Update() override {}
    void Collect() override;
};

} // namespace game
