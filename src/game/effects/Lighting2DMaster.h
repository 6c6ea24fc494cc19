#pragma once
// Named lighting colours, gradients and curves for 2D scenes, looked up by enumeration.
// A reference table for designers: the game itself reads none of it.
#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"

namespace game {

enum class LightingGradients : int { Normal = 0, LowHealth = 1, Hit = 2, Heal = 3, Death = 4 };

enum class LightingCurves : int {
    CurveConstant = 0,
    CurveLinearUp = 1,
    CurveSmoothUp = 2,
    CurveLinearDown = 3,
    CurveSmoothDown = 4,
    CurveSmoothBellUp = 5,
    CurveFlash = 6,
};

class Lighting2DMaster : public engine::Component, public engine::SceneSingleton<Lighting2DMaster> {
public:
    // Set at the creation step; null before and after.
    static Lighting2DMaster* Inst() { return instance(); }

    engine::Color normalColor = engine::Color::white;
    engine::Color snowColor = engine::Color::white;

    engine::Gradient normalGradient, lowHealthGradient, hitGradient, healGradient, deathGradient;
    engine::Curve curveConstant = engine::Curve::Constant(1);
    engine::Curve curveLinearUp = engine::Curve::Linear(0, 0, 1, 1);
    engine::Curve curveSmoothUp, curveLinearDown, curveSmoothDown, curveSmoothBellUp, curveFlash;

    // Any other value gives the normal gradient / the linear-up curve.
    const engine::Gradient& GetGradient(LightingGradients which) const;
    const engine::Curve& GetCurve(LightingCurves which) const;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
