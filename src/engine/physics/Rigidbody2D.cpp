/*
 * Ties a body's life cycle to the physics world, fetching the world with Get on enabling but with
 * Find elsewhere, so that teardown and touching tests do nothing when there is none.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->ForgetBody(*this);
}

Vec2 Rigidbody2D::position() const {
    const Vec3 p = transform().position();
    return {p.x, p.y};
}

// Only records the target; a later call before it is used replaces it.
void Rigidbody2D::MovePosition(Vec2 target) {
    m_hasMoveTarget = true;
    m_moveTarget = target;
}

bool Rigidbody2D::IsTouchingLayers(uint32_t layerMask) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->IsTouching(*this, layerMask);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->ForgetBody(*this);
}

} // namespace engine
