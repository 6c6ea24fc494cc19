#include "engine/physics/ShapeSweep.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/PhysicsInternal.h"

namespace engine {
namespace {

using namespace physics_detail;

// A sweep stops when the gap left is below this.
constexpr float kCastTolerance = 1e-4f;
// Box2D's shape cast keeps a skin of about three slops; shapes closer than this at the start
// are swept by our own refinement instead.
constexpr float kCastSkin = 4 * b2_linearSlop;
constexpr int kMaxRefineSteps = 32;

} // namespace

bool SweptBoxesMeet(const b2AABB& caster, b2Vec2 move, const b2AABB& box) {
    // Per axis the times of overlap form an interval; the sweep meets the box when the
    // intervals share a moment in [0, 1].
    float t0 = 0, t1 = 1;
    const float lo[2] = {box.lowerBound.x - caster.upperBound.x,
                         box.lowerBound.y - caster.upperBound.y};
    const float hi[2] = {box.upperBound.x - caster.lowerBound.x,
                         box.upperBound.y - caster.lowerBound.y};
    const float m[2] = {move.x, move.y};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(m[k]) < 1e-12f) {
            if (lo[k] > 0 || hi[k] < 0) return false;
            continue;
        }
        float a = lo[k] / m[k], b = hi[k] / m[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

bool SweepShape(const b2Shape& target, const b2Transform& targetXf, const b2Shape& caster,
                const b2Transform& casterXf, Vec2 origin, Vec2 dir, float dist, SweepHit& out) {
    // One distance at the start answers three questions: inside already (the overlap test of
    // the library, which compares this same distance), out of reach (the gap cannot close by
    // more than the sweep's length), and a near miss (below).
    const float startGap = ShapeDistance(target, targetXf, caster, casterXf).distance;
    if (startGap < 10.0f * b2_epsilon) {
        // Already inside at the start: reported at 0, facing against the sweep.
        out.point = FromB2(ShapeDistance(target, targetXf, PointShape(origin), kIdentity).pointA);
        out.normal = -dir;
        out.distance = 0;
        return true;
    }
    if (dist <= 0 || startGap > dist + kCastSkin + kCastTolerance) return false;
    float t = 0;
    Vec2 normal = -dir;
    b2ShapeCastInput in;
    in.proxyA.Set(&target, 0);
    in.proxyB.Set(&caster, 0);
    in.transformA = targetXf;
    in.transformB = casterXf;
    in.translationB = {dir.x * dist, dir.y * dist};
    b2ShapeCastOutput cast;
    if (b2ShapeCast(&cast, &in)) {
        t = cast.lambda * dist;
        normal = FromB2(cast.normal);
    } else if (startGap > kCastSkin) {
        return false; // a clean miss
    }
    // Box2D stops a skin short of the surface (and rounded shapes a little past it); close
    // the rest of the gap by conservative advancement, which cannot overshoot: the shapes are
    // convex, so nothing is reached before the separating plane.
    b2Transform at = casterXf;
    float gap = 0;
    b2Vec2 onTarget{};
    for (int k = 0; k < kMaxRefineSteps; ++k) {
        at.p = casterXf.p + t * b2Vec2{dir.x, dir.y};
        const b2DistanceOutput d = ShapeDistance(target, targetXf, caster, at);
        gap = d.distance;
        onTarget = d.pointA;
        if (gap <= kCastTolerance) {
            if (k == 0 && t > 0 && gap <= 0) {
                t = 0; // the estimate went past the surface: start over
                continue;
            }
            break;
        }
        const b2Vec2 toTarget = (1.0f / gap) * (d.pointA - d.pointB);
        const float closing = dir.x * toTarget.x + dir.y * toTarget.y;
        if (closing <= 1e-6f) break;
        normal = {-toTarget.x, -toTarget.y};
        t += gap / closing;
        if (t > dist + kCastTolerance) break;
    }
    if (gap > kCastTolerance || t > dist + kCastTolerance) return false;
    if (target.m_radius > 0 && gap <= 0) {
        // Rounded shapes in touch get both witness points midway between their cores; the
        // hit point belongs on the target's surface, a radius out from its core.
        const b2DistanceOutput core = ShapeDistance(target, targetXf, caster, at, false);
        if (core.distance > b2_epsilon)
            onTarget =
                core.pointA + (target.m_radius / core.distance) * (core.pointB - core.pointA);
    }
    out.point = FromB2(onTarget);
    out.normal = normal.Normalized();
    out.distance = std::min(t, dist);
    return true;
}

} // namespace engine
