#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"

namespace game::Utils {

// Attach under the parent and reset local position, rotation and scale.
inline void ParentAndResetTransform(engine::GameObject& child, engine::GameObject& parent) {
    child.transform().SetParent(&parent.transform(), false);
    child.transform().ResetLocal();
}

// Takes an object out of its parent's children now (so a rebuild can fill the parent at
// once); the object itself goes at frame end.
inline void DetachAndDestroy(engine::GameObject& go) {
    go.SetActive(false);
    go.transform().SetParent(nullptr, false);
    engine::Destroy(&go);
}

// The glide easing used by the tank camera and the screen strip.
constexpr float SmoothStep(float a, float b, float t) {
    return engine::Mathf::SmoothStep(a, b, t);
}

// Lifetime counters (rounds played, fish eaten) stop at the top of their range; wrapping to a
// negative count would undo years of play.
constexpr int32_t SaturatingIncrement(int32_t n) {
    return n < std::numeric_limits<int32_t>::max() ? n + 1 : n;
}

} // namespace game::Utils
