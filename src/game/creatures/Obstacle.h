#pragma once
// Rock, coral or spinning blade in a kit: kills the player on contact and turns fish around.
// It may slide along a designer curve and spin; at a stage change it recedes with its kit.
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "game/creatures/LevelBasedObject.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Obstacle : public LevelBasedObject {
public:
    float rotationSpeed = 0;     // degrees per second about the depth axis
    engine::Curve movementCurve; // time -> distance along movementDirection
    engine::Vec3 movementDirection{0, 1, 0};
    engine::Vec3 startLocal{};
    float timer = 0;
    engine::Ref<engine::Rigidbody2D> m_rigidbody;

    void Awake() override;
    void OnEnable() override;
    void Restart() override;
    void EntityUpdate(float dt) override;

private:
    void ResetPlacement();
};

} // namespace game
