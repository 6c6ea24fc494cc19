#pragma once
// Physics-internal: one convex shape swept along a straight line against one other, the
// narrow phase of every cast. Free of the world so it can be checked shape against shape.
#include <box2d/box2d.h>

#include "engine/math/Vector.h"

namespace engine {

struct SweepHit {
    float distance = 0; // along the sweep, 0 when the shapes overlap at the start
    Vec2 point;         // on the target
    Vec2 normal;        // the target's surface normal, against the sweep
};

// Sweeps `caster` (placed by casterXf, centred at `origin`) by `distance` along the unit
// direction `dir` against `target` (placed by targetXf). A caster that already overlaps the
// target hits at 0, at the target's point nearest the origin, with the normal against the
// sweep; with no distance to go only such overlaps hit. False on a miss.
bool SweepShape(const b2Shape& target, const b2Transform& targetXf, const b2Shape& caster,
                const b2Transform& casterXf, Vec2 origin, Vec2 dir, float distance, SweepHit& out);

// Whether a box swept by `move` ever overlaps another box, a cheap test before SweepShape.
bool SweptBoxesMeet(const b2AABB& caster, b2Vec2 move, const b2AABB& box);

} // namespace engine
