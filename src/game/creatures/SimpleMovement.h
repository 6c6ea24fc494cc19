#pragma once
// A decorative swimmer that follows a wavy back-and-forth path (in its parent's space) while
// it is in view, facing where it swims.
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "game/core/Entity.h"

namespace game {

class SimpleMovement : public Entity {
public:
    engine::Curve swimCurve;
    engine::Vec3 swimDirection{};
    float swimSpeed = 0;
    float swimRange = 0;
    engine::Vec3 offset{};
    int timerDir = 1;
    float timer = 0;
    engine::Vec3 lastPos{}; // local
    engine::Vec3 scale{1, 1, 1};
    engine::Vec3 lastMoveDir{};

    // Creation step: the entity's, plus the designed scale. startPos is local for a mover.
    void Awake() override;
    void Start() override;
    void EntityUpdate(float dt) override;
    // Faces the swim direction again; the position stays.
    void Restart() override;
    void ResetRotation();
};

} // namespace game
