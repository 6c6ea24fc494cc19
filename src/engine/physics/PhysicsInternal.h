#pragma once
// Physics-internal helpers shared by the PhysicsWorld source files: proxy and pair encoding,
// tree queries with a lambda, and Box2D conversions.
#include <algorithm>
#include <cstdint>
#include <utility>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Assert.h"
#include "engine/math/Vector.h"

namespace engine::physics_detail {

constexpr int kPartBits = 16;

// A tree proxy's user data: the slot and the part of the collider it belongs to.
inline void* EncodeProxy(int slot, int part) {
    FF_ASSERT(part < (1 << kPartBits), "collider has too many parts");
    return reinterpret_cast<void*>((static_cast<uintptr_t>(slot) << kPartBits) |
                                   static_cast<uintptr_t>(part));
}

inline void DecodeProxy(void* data, int& slot, int& part) {
    const auto v = reinterpret_cast<uintptr_t>(data);
    slot = static_cast<int>(v >> kPartBits);
    part = static_cast<int>(v & ((uintptr_t{1} << kPartBits) - 1));
}

inline uint64_t PairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b);
}

template <class F> struct TreeQuery {
    F& fn;
    bool QueryCallback(int32 proxy) { return fn(proxy); }
};

template <class F> void QueryTree(const b2DynamicTree& tree, const b2AABB& box, F fn) {
    TreeQuery<F> q{fn};
    tree.Query(&q, box);
}

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// A point for Box2D's shape tests: a circle of no radius at p, placed by kIdentity.
inline b2CircleShape PointShape(Vec2 p) {
    b2CircleShape at;
    at.m_radius = 0;
    at.m_p = ToB2(p);
    return at;
}
inline const b2Transform kIdentity{b2Vec2(0, 0), b2Rot(0)};

// With `useRadii` off the distance and points are those of the shapes' cores.
inline b2DistanceOutput ShapeDistance(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                                      const b2Transform& xfB, bool useRadii = true) {
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    in.transformA = xfA;
    in.transformB = xfB;
    in.useRadii = useRadii;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

} // namespace engine::physics_detail
