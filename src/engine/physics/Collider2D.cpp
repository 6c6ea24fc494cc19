/*
 * Connects a collider to the physics world: enabling adds it, while disabling, destroying and the
 * destructor remove it. Edits and transform changes are only reported to the world, and the
 * queries are answered by it or by Physics2D. Enabling uses Get; the paths that may run without a
 * world use Find and check for null.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    // A negative slot, the initial value, means there is nothing to remove.
    if (m_slot < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

void Collider2D::ShapeEdited() {
    // A collider already marked dirty isn't reported again, so several edits in a row cost one
    // report.
    if (m_world && !m_shapeDirty) m_world->ShapeEdited(*this);
}

void Collider2D::TransformChanged() {
    if (m_world) m_world->Moved(*this);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

Rect Collider2D::bounds() const {
    if (PhysicsWorld* w = PhysicsWorld::Find()) return w->Bounds(*this);
    const Vec3 p = transform().position();
    return Rect(p.x, p.y, 0, 0);
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->ColliderOverlapPoint(*this, point);
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->IsTouching(*this, layerMask);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->IsTouching(*this, other);
}

float Collider2D::Distance(const Collider2D& other) const {
    const ColliderDistance2D d = Physics2D::Distance(*this, other);
    // Test the sign before using the result as a length, since -1 marks an invalid measurement.
    return d.isValid ? d.distance : -1.0f;
}

int Collider2D::Cast(Vec2 direction, RaycastHit2D* results, int capacity, float distance) const {
    // The mask is looked up on each call, so it follows the object's current layer.
    return Cast(direction, results, capacity, distance,
                Physics2D::GetLayerCollisionMask(gameObject().layer));
}

int Collider2D::Cast(Vec2 direction, RaycastHit2D* results, int capacity, float distance,
                     uint32_t layerMask) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->ColliderCast(*this, direction, distance, layerMask, results, capacity) : 0;
}

} // namespace engine
