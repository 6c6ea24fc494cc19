#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace game::Utils {

// Attach under the parent and reset local position, rotation and scale.
inline void ParentAndResetTransform(engine::GameObject& child, engine::GameObject& parent) {
    child.transform().SetParent(&parent.transform(), false);
    child.transform().ResetLocal();
}

// The glide easing used by the tank camera and the screen strip.
constexpr float SmoothStep(float a, float b, float t) {
    return engine::Mathf::SmoothStep(a, b, t);
}

} // namespace game::Utils
