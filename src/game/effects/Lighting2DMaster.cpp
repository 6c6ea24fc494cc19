#include "game/effects/Lighting2DMaster.h"

#include "engine/core/StaticReset.h"

namespace game {
namespace {
Lighting2DMaster* g_inst = nullptr;
const bool g_reset = engine::StaticReset::Register([] { g_inst = nullptr; });
} // namespace

Lighting2DMaster* Lighting2DMaster::Inst() {
    return g_inst;
}

void Lighting2DMaster::Awake() {
    g_inst = this;
}

void Lighting2DMaster::OnDestroy() {
    if (g_inst == this) g_inst = nullptr;
}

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
    return curveLinearUp;
}

} // namespace game
