#pragma once
// Scene-wide 2D physics settings and queries.
//
// Queries take caller-owned result buffers and return how many entries they wrote (never more
// than the capacity). They see colliders that are enabled, on active objects and not on a
// body with `simulated` off, and they honour the layer mask. Trigger colliders are hit too
// unless queriesHitTriggers is false. Before answering, the world brings moved and reshaped
// colliders up to date, so a query right after moving an object sees it at its new place.
//
// Contacts: a pair of colliders gets OnCollision*2D (or OnTrigger*2D when either is a trigger)
// in the fixed step when the collision matrix lets their layers meet, they are not on the same
// body and at least one side has a moving body:
//   - a dynamic body touches everything;
//   - a kinematic body touches static colliders and other kinematic bodies only when either
//     kinematic body has useFullKinematicContacts;
//   - a trigger reports to any kinematic or dynamic body, flag or not;
//   - static against static never reports.
#include <cstdint>
#include <limits>

#include "engine/math/Vector.h"
#include "engine/physics/ColliderDistance2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr uint32_t DefaultRaycastLayers = AllLayers;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Queries report trigger colliders while this is true (the default).
    static bool queriesHitTriggers;

    // Collision matrix; symmetric, every pair of layers collides until told otherwise.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Layers that `layer` collides with.
    static uint32_t GetLayerCollisionMask(int layer);

    // Sweeps a box (centre, full size, rotation in degrees) along the direction. Hits come
    // nearest first; colliders the box already overlaps at the origin come first, at distance
    // 0 with the normal against the direction. With a zero direction or distance only those
    // are reported. Hits at equal distances come in the order the colliders were enabled; one
    // enabled after another was switched off takes that one's place in the order.
    static int BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, RaycastHit2D* results,
                       int capacity, float distance = Infinity, uint32_t layerMask = AllLayers);
    static int CircleCast(Vec2 origin, float radius, Vec2 direction, RaycastHit2D* results,
                          int capacity, float distance = Infinity, uint32_t layerMask = AllLayers);

    static int OverlapCircle(Vec2 point, float radius, Collider2D** results, int capacity,
                             uint32_t layerMask = AllLayers);
    static int OverlapBox(Vec2 point, Vec2 size, float angle, Collider2D** results, int capacity,
                          uint32_t layerMask = AllLayers);
    // One collider that contains the point, or null.
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = AllLayers);
    static int OverlapPoint(Vec2 point, Collider2D** results, int capacity,
                            uint32_t layerMask = AllLayers);

    static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);

    // Puts the matrix and settings back to their defaults (also done by StaticReset).
    static void ResetSettings();
};

} // namespace engine
