#pragma once
// Swivels a decoration to and fro about its vertical axis: the local rotation is the one it
// started with plus a sine swing of swivelAmount degrees, at `speed` radians per second.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class RotateBackAndForth : public engine::Component {
public:
    float speed = 1;
    float swivelAmount = 10; // degrees
    engine::Vec3 origEulerAngles{};
    float currentValue = 0;
    engine::Vec3 currentSwivel{};

    void Start() override;
    void Update() override;
};

} // namespace game
