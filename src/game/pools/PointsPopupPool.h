#pragma once
// Shows a rising, fading "+points" text at a screen position. The first popup element that
// registers becomes the template: ten copies are made under its parent and reused; more are
// made only while more than ten are on screen at once.
//
// The operations are static and go to the scene's pool; without one they do nothing.
#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "game/pools/RecycleStack.h"

namespace game {

class PointsPopupNotifier;

class PointsPopupPool : public engine::Component, public engine::SceneSingleton<PointsPopupPool> {
public:
    static constexpr int kPrewarmCopies = 10;

    // The pool of the scene, set at its creation step; null before and after.
    using engine::SceneSingleton<PointsPopupPool>::instance;

    // ---- designer fields ----
    float riseSpeed = 0.2f; // screen heights per second
    float fadeTime = 0.5f;  // life of a popup, seconds
    engine::Vec2 vec2Up{0, 1};

    RecycleStack pointsPopupStack;
    engine::Ref<PointsPopupNotifier> original; // the template element, or none yet
    engine::TemplatePtr originalTemplate;      // its recipe

    // `screenPos` in pixels, origin bottom-left. Returns the popup shown (null without pool).
    static PointsPopupNotifier* ShowPointsPopup(int points, engine::Vec2 screenPos);
    // Ignored once a template is set.
    static void SetPointsPopupOriginal(PointsPopupNotifier* element);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine RiseAndFade(engine::Ref<PointsPopupNotifier> popup);
};

} // namespace game
