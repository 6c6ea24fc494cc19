/*
 * Holds the layer collision matrix and turns the public query calls into Box2D shapes that the
 * scene's PhysicsWorld sweeps or tests. The matrix and the trigger flag are static, not part of a
 * scene, and keep their values until they are set again or ResetSettings runs; PhysicsWorld reads
 * them when it picks contact pairs and query hits. Queries look the world up with Find, which does
 * not create one, so before the first collider or body they answer with zero hits or an invalid
 * distance.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A box or circle thinner than this is swept as this thin; Box2D needs some extent.
constexpr float kMinQueryExtent = 1e-4f;

// Bits of the layers each layer ignores; zero (everything collides) before any setting.
uint32_t g_ignores[Layers::Count];

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Layers::Count;
}

// SetAsBox takes half extents, so a size of (2, -1) becomes 1 by 0.5; the sign is dropped because
// a negative extent would turn the polygon inside out.
b2PolygonShape QueryBox(Vec2 size) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinQueryExtent),
                 std::max(std::fabs(size.y) * 0.5f, kMinQueryExtent));
    // Clears the skin radius Box2D gives polygons, which would make the box reach past its size.
    box.m_radius = 0;
    return box;
}

b2Transform Place(Vec2 origin, float angleDeg) {
    b2Transform xf;
    xf.Set({origin.x, origin.y}, angleDeg * Mathf::Deg2Rad);
    return xf;
}

const bool kSettingsReset = StaticReset::Register([] { Physics2D::ResetSettings(); });

} // namespace

bool Physics2D::queriesHitTriggers = true;

void Physics2D::ResetSettings() {
    (void)kSettingsReset;
    queriesHitTriggers = true;
    std::fill(std::begin(g_ignores), std::end(g_ignores), 0u);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Warning("IgnoreLayerCollision: layer out of range (" + std::to_string(layer1) + ", " +
                     std::to_string(layer2) + ")");
        return;
    }
    if (ignore) {
        // Both rows are written to keep the matrix symmetric, as PairReports looks at one side's
        // mask only.
        g_ignores[layer1] |= Layers::Bit(layer2);
        g_ignores[layer2] |= Layers::Bit(layer1);
    } else {
        g_ignores[layer1] &= ~Layers::Bit(layer2);
        g_ignores[layer2] &= ~Layers::Bit(layer1);
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (GetLayerCollisionMask(layer1) & Layers::Bit(layer2)) == 0;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    // The ignored bits are inverted: a layer with no settings gets 0xffffffff, and one out of
    // range gets 0, which meets nothing.
    return ValidLayer(layer) ? ~g_ignores[layer] : 0u;
}

int Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, RaycastHit2D* results,
                       int capacity, float distance, uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return 0;
    const b2PolygonShape box = QueryBox(size);
    // The cast shape only points at the local box, which has to stay alive until Cast returns.
    const PhysicsWorld::CastShape cs{&box, Place(origin, angle)};
    return w->Cast({&cs, 1}, origin, direction, distance, layerMask, nullptr, results, capacity);
}

int Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, RaycastHit2D* results,
                          int capacity, float distance, uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return 0;
    b2CircleShape circle;
    circle.m_radius = std::max(std::fabs(radius), kMinQueryExtent);
    const PhysicsWorld::CastShape cs{&circle, Place(origin, 0)};
    return w->Cast({&cs, 1}, origin, direction, distance, layerMask, nullptr, results, capacity);
}

int Physics2D::OverlapCircle(Vec2 point, float radius, Collider2D** results, int capacity,
                             uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return 0;
    b2CircleShape circle;
    // No minimum here, unlike in CircleCast: a radius of 0 is passed on and tests a bare point.
    circle.m_radius = std::fabs(radius);
    return w->Overlap(circle, Place(point, 0), layerMask, results, capacity);
}

int Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, Collider2D** results, int capacity,
                          uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return 0;
    const b2PolygonShape box = QueryBox(size);
    return w->Overlap(box, Place(point, angle), layerMask, results, capacity);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    // Stays null without a world, since the overload called here then returns before writing a
    // result.
    Collider2D* found = nullptr;
    OverlapPoint(point, &found, 1, layerMask);
    return found;
}

int Physics2D::OverlapPoint(Vec2 point, Collider2D** results, int capacity, uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->OverlapPoint(point, layerMask, results, capacity) : 0;
}

ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->Distance(a, b) : ColliderDistance2D{};
}

} // namespace engine
