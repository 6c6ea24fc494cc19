/*
 * Applies a scale value to the target object, to its animator, or to both. SetScale fills in unset
 * targets itself, so it does not depend on Awake having run.
 */
#include "game/ui/ScollShrinkItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void ScollShrinkItem::Awake() {
    EnsureTargets();
    defaultScale = {1, 1, 1};
}

void ScollShrinkItem::EnsureTargets() {
    if (!scaleTarget.alive()) scaleTarget = &gameObject();
    if (!itemTransform.alive()) itemTransform = &gameObject();
}

void ScollShrinkItem::SetScale(float scale) {
    EnsureTargets();
    engine::GameObject& target = *scaleTarget;
    if (scale <= -0.5f && target.activeSelf() && disableOffScreen) {
        target.SetActive(false);
        return;
    }
    if (!target.activeSelf() && disableOffScreen) target.SetActive(true);
    if (!target.activeSelf()) return;
    if (animateShrink && anim.alive()) anim->SetFloat("Scale", scale);
    // Multiplies the default scale, not the current one, so repeated calls do not compound: 0.8
    // twice stays 0.8, not 0.64.
    if (scaleShrink) target.transform().SetLocalScale(defaultScale * scale);
}

} // namespace game
