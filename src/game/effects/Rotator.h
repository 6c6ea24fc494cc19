#pragma once
// Spins a decoration steadily: each frame it turns by vector x speed x frame time (degrees)
// about its own axes (Self) or the world's (World). With randomOffset a copy starts at a
// random whole-degree turn, so neighbouring copies do not spin in step.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class Rotator : public engine::Component {
public:
    enum class Space { Self, World };

    float speed = 90;
    engine::Vec3 vector{0, 0, 1}; // axis weights
    bool randomOffset = false;
    Space space = Space::Self;

    void Start() override;
    void Update() override;

private:
    void Turn(engine::Vec3 eulerDelta);
};

} // namespace game
