#pragma once
// The hunger bar. It follows the player's health writes: the fill eases towards the latest
// value, the background animator gets the fraction, and a new maximum rescales the bar by the
// player's level. At its creation step it claims the scene's HealthBar and IEvolveEffect entries.
#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/player/IPlayerScreens.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
class RectTransform;
} // namespace engine

namespace game {

class HealthBar : public engine::Component,
                  public engine::SceneSingleton<HealthBar>,
                  public IEvolveEffect {
public:
    static constexpr const char* kAddState = "Add";
    static constexpr const char* kHealthParam = "Health";
    using engine::SceneSingleton<HealthBar>::instance;

    // ---- designer fields ----
    engine::Ref<engine::RectTransform> barRect;
    engine::Ref<engine::Image> imageFill;
    engine::Ref<engine::Animator> fillAnimator;
    engine::Ref<engine::Animator> bgAnimator;
    engine::Ref<engine::ParticleSystem> evolvePFX; // optional
    float minScale = 1.4f;
    float maxScale = 2.2f;

    // ---- run-time state ----
    engine::Vec3 barScale{1, 1, 1};
    float currentValue = 0;
    float targetVal = 0;
    float maxValue = 0; // largest health seen, for the life of the game

    void OnHealthChanged(float oldValue, float newValue);
    void resetValues();
    void PlayEvolvePFX() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Event<float, float>::Handle m_healthSub = 0;
    engine::Event<>::Handle m_resetSub = 0;
};

} // namespace game
