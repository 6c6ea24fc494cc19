/*
 * Rebuilds the rotation each frame from the angles saved in Start, so rounding errors do not build
 * up in the pose.
 */
#include "game/effects/RotateBackAndForth.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateBackAndForth::Start() {
    origEulerAngles = transform().localEulerAngles();
    currentValue = 0;
}

void RotateBackAndForth::Update() {
    currentSwivel = {0, std::sin(currentValue) * swivelAmount, 0};
    transform().SetLocalEulerAngles(origEulerAngles + currentSwivel);
    // Advanced after use, so the first update shows the starting pose.
    currentValue += speed * engine::Time::deltaTime();
}

} // namespace game
