/*
 * Each enabling draws new random values, so one object shown twice can start differently.
 */
#include "game/effects/AnimationStart.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

namespace game {

void AnimationStart::OnEnable() {
    // The animator found is kept for later enables.
    if (!targetAnimator) targetAnimator = GetComponent<engine::Animator>();
    engine::Animator* anim = targetAnimator.get();
    if (!anim) return;
    // With the default fields the start lies between 0 and 0.5 and the speed is 1.
    anim->Play(defaultAnimName, -1, engine::Random::Range(minNormStart, maxNormStart));
    anim->speed = engine::Random::Range(minSpeed, maxSpeed);
    for (const std::string& name : startBools)
        anim->SetBool(name, true);
    for (const StartFloat& f : startFloats)
        anim->SetFloat(f.name, engine::Random::Range(f.minValue, f.maxValue));
}

} // namespace game
