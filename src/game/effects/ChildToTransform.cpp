/*
 * Reparents once, in Awake; a target set later has no effect.
 */
#include "game/effects/ChildToTransform.h"

#include "engine/core/GameObject.h"

namespace game {

void ChildToTransform::Awake() {
    engine::GameObject* target = targetParent.get();
    if (!target) return;
    transform().SetParent(&target->transform(), maintainOffset);
    // Only the position is reset, not rotation or scale.
    if (!maintainOffset) transform().SetLocalPosition({0, 0, 0});
}

} // namespace game
