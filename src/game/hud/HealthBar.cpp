/*
 * Tracks health in two values: targetVal jumps to each health write, and currentValue chases it in
 * Update. The background animator is fed from the first at once and the fill image from the
 * second, so the fill lags behind. A reset lowers only the target, so the bar drains and keeps its
 * scale.
 */
#include "game/hud/HealthBar.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/player/Player.h"

namespace game {

void HealthBar::Awake() {
    if (ClaimInstance()) engine::ClaimSceneInstance<IEvolveEffect>(this, *this);
    m_healthSub = Player::OnHealthChanged.Subscribe(this, &HealthBar::OnHealthChanged);
    m_resetSub = GameController::ResetGame().Subscribe(this, &HealthBar::resetValues);
}

void HealthBar::OnDestroy() {
    Player::OnHealthChanged.Unsubscribe(m_healthSub);
    GameController::ResetGame().Unsubscribe(m_resetSub);
    if (IsInstance()) {
        ReleaseInstance();
        if (engine::SceneContext* c = engine::CurrentContext()) c->Release<IEvolveEffect>(this);
    }
}

void HealthBar::OnHealthChanged(float /*oldValue*/, float newValue) {
    // Compared with the last target, not the event's old value, so the first positive health after
    // a reset also plays the animation.
    if (newValue > targetVal)
        if (engine::Animator* a = fillAnimator.get()) a->Play(kAddState, 0, 0);
    targetVal = newValue;
    if (newValue > maxValue) {
        maxValue = newValue;
        const Player* player = Player::instance();
        const int level = player ? player->level : 0;
        const int cap = player ? player->levelCap : 0;
        // Level 5 of 10 gives t 0.5 and, with the default limits, scale 1.8; without a player t is
        // 0.
        const float t = static_cast<float>(level) / static_cast<float>(cap == 0 ? 1 : cap);
        barScale = engine::Vec3{1, 1, 1} * engine::Mathf::Lerp(minScale, maxScale, t);
        if (engine::RectTransform* rect = barRect.get()) rect->transform().SetLocalScale(barScale);
        PlayEvolvePFX();
    }
    if (engine::Animator* bg = bgAnimator.get())
        bg->SetFloat(kHealthParam, maxValue > 0 ? targetVal / maxValue : 0.0f);
}

void HealthBar::Update() {
    // The step is proportional to the gap: 30 apart at 0.02 s moves 6. The approach slows down
    // near the target.
    const float step = std::fabs(currentValue - targetVal) * 10 * engine::Time::deltaTime();
    currentValue = engine::Mathf::MoveTowards(currentValue, targetVal, step);
    if (engine::Image* fill = imageFill.get())
        fill->fillAmount = maxValue > 0 ? currentValue / maxValue : 0.0f;
}

void HealthBar::resetValues() {
    targetVal = 0;
}

void HealthBar::PlayEvolvePFX() {
    if (engine::ParticleSystem* pfx = evolvePFX.get()) pfx->Play();
}

} // namespace game
