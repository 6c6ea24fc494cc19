#pragma once
// The wavy path that fish and decorative movers swim, and the facing rules they share.
#include <cmath>

#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace game::SwimPath {

inline constexpr float kRadToDeg = 57.29578f;

// Degrees of a direction in the plane, in [0, 360).
inline float Heading(engine::Vec3 dir) {
    const float a = std::atan2(dir.y, dir.x) * kRadToDeg;
    return a - 360.0f * std::floor(a / 360.0f);
}

// Headings between straight up and straight down through the left face left: the model is
// mirrored so it never swims upside down.
inline bool FacesLeft(float heading) {
    return 90 < heading && heading < 270;
}

// The path offset (0, sideways, along) turned so that "along" runs down the swim direction
// and "sideways" is world up made perpendicular to it.
inline engine::Vec3 PathPoint(engine::Vec3 direction, engine::Vec3 off) {
    const engine::Vec3 forward = direction.Normalized();
    engine::Vec3 up = engine::Vec3{0, 1, 0} - forward * engine::Vec3::Dot({0, 1, 0}, forward);
    if (up.SqrLength() < 1e-10f) up = engine::Vec3::Cross(forward, {1, 0, 0});
    up = up.Normalized();
    const engine::Vec3 right = engine::Vec3::Cross(up, forward);
    return right * off.x + up * off.y + forward * off.z;
}

// One frame along the path: the timer runs its way and turns once the distance along passes
// either end of the range. Returns the path offset of this frame, for PathPoint.
inline engine::Vec3 Advance(const engine::Curve& swimCurve, float speed, float range, float dt,
                            float& timer, int& timerDir) {
    timer += static_cast<float>(timerDir) * dt;
    const float along = speed * timer;
    if (along > range && timerDir == 1)
        timerDir = -1;
    else if (along < -range && timerDir == -1)
        timerDir = 1;
    return {0, swimCurve.Evaluate(timer), along};
}

} // namespace game::SwimPath
