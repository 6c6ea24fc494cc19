/*
 * Registers itself as the scene's single instance between Awake and OnDestroy, and maps
 * enumeration values to its own gradients and curves.
 */
#include "game/effects/Lighting2DMaster.h"

namespace game {

void Lighting2DMaster::Awake() {
    ClaimInstance();
}

void Lighting2DMaster::OnDestroy() {
    ReleaseInstance();
}

// Returns a reference to a member, so the result must not be kept beyond this component's life.
const engine::Gradient& Lighting2DMaster::GetGradient(LightingGradients which) const {
    switch (which) {
    case LightingGradients::Normal:
        return normalGradient;
    case LightingGradients::LowHealth:
        return lowHealthGradient;
    case LightingGradients::Hit:
        return hitGradient;
    case LightingGradients::Heal:
        return healGradient;
    case LightingGradients::Death:
        return deathGradient;
    }
    // Reached only by a number outside the enumeration, such as a cast 7. Leaving out a default
    // label lets compilers warn when a new enumerator has no case.
    return normalGradient;
}

const engine::Curve& Lighting2DMaster::GetCurve(LightingCurves which) const {
    switch (which) {
    case LightingCurves::CurveConstant:
        return curveConstant;
    case LightingCurves::CurveLinearUp:
        return curveLinearUp;
    case LightingCurves::CurveSmoothUp:
        return curveSmoothUp;
    case LightingCurves::CurveLinearDown:
        return curveLinearDown;
    case LightingCurves::CurveSmoothDown:
        return curveSmoothDown;
    case LightingCurves::CurveSmoothBellUp:
        return curveSmoothBellUp;
    case LightingCurves::CurveFlash:
        return curveFlash;
    }
    // The fallback is not the curve numbered 0: a cast 7 gives linear-up, not the constant curve.
    return curveLinearUp;
}

} // namespace game
