#pragma once
// A fish that flees from a nearby player, bounces off obstacles at half speed and pays
// coins when eaten. It never fades at a stage change and is pooled through ObjectPool by
// its gold-fish spawner.
#include "engine/math/Vector.h"
#include "game/creatures/Enemy.h"

namespace game {

class GoldFish : public Enemy {
public:
    float fleeDistance = 0; // squared at creation
    engine::Vec3 pos{};
    engine::Vec3 velocity{};
    engine::Vec3 diffVec{};
    int coinsForEating = 0;

    int ExperienceForEating() const override { return 0; }
    void Awake() override;
    void OnDestroy() override;
    bool CheckFadeCondition() override { return false; }
    void EntityUpdate(float dt) override;
    void Restart() override;
    void Recycle() override;
    void OnKilled(bool _shouldReceiveDoublePoints = false) override;
    // Replaces the fish's activation: gold fish are not counted or turned at random.
    void OnEnable() override;
    void OnCollisionEnter2D(const engine::Collision2D& col) override;
    void OnCollisionStay2D(const engine::Collision2D& col) override;

private:
    void Bounce(const engine::Collision2D& col);
};

} // namespace game
