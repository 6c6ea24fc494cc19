#pragma once
// A fish announced by a warning icon at the right screen edge; after dashDelay it enters at
// that edge and crosses the screen leftward at the player's size and speed. Five seconds out
// of view it leaves. Made by its spawner and switched off when done; the spawner wakes it
// again for a later entry.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/creatures/Enemy.h"

namespace engine {
class RectTransform;
}

namespace game {

enum class shootingstates : int {
    DisplayingWarning = 0,
    Shooting = 1,
    RecycleDelay = 2,
};

class ShootingEnemy : public Enemy {
public:
    engine::Ref<engine::GameObject> artContainer;
    float dashDelay = 0;

    engine::Ref<engine::RectTransform> myWarningIcon;
    shootingstates currentState = shootingstates::DisplayingWarning;
    float currentDelay = 0;
    engine::Vec2 spawnPos{};
    engine::Vec2 worldSpawnPos{};
    float defaultSwimSpeed = 0;
    engine::Ref<engine::TrailRenderer> trailRend;
    float recycleDelay = 5;
    engine::Ref<engine::Collider2D> m_col;
    // Set by the spawner while it wakes a copy made ahead of the rounds: that wake-up starts
    // no entry (no icon, no warning sound).
    bool madeAhead = false;

    void Awake() override;
    // Replaces the fish's activation: a shooting fish is not counted or turned at random.
    void OnEnable() override;
    void EntityUpdate(float dt) override;
    void Recycle() override;
    bool CheckFadeCondition() override { return false; }

private:
    void ReturnIcon();
};

} // namespace game
