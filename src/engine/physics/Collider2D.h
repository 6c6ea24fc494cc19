#pragma once
// Base of the 2D colliders. A collider is in the physics world while it is enabled and its
// object is active; the first collider of a scene brings the scene's PhysicsWorld to life.
// Its world shape follows the object's transform: position, rotation about the view axis and
// the lossy scale (mirroring included). Shape fields change through setters, and the
// collider watches its transform, so both put it on the world's list of changed colliders:
// a query brings those alone up to date.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

class Collider2D : public Component, public TransformWatcher {
public:
    bool isTrigger = false;

    Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 o) {
        if (o == m_offset) return;
        m_offset = o;
        ShapeEdited();
    }

    // The body on this object or the nearest one up the parent chain; null for a static
    // collider.
    Rigidbody2D* attachedRigidbody() const { return m_body; }

    // World axis-aligned bounds; empty (zero size at the object's position) while the
    // collider is not in the world.
    Rect bounds() const;
    bool OverlapPoint(Vec2 point) const;
    // Current contacts (collisions and trigger overlaps from the last fixed step).
    bool IsTouchingLayers(uint32_t layerMask = 0xffffffffu) const;
    bool IsTouching(const Collider2D& other) const;
    // Gap between the two shapes (0 when they overlap); a negative value when either collider
    // is not in the world.
    float Distance(const Collider2D& other) const;
    // Sweeps this collider's shape from where it is along the direction; colliders of its own
    // body (and itself) are skipped. The default mask is what this collider's layer collides
    // with. Results as Physics2D::BoxCast.
    int Cast(Vec2 direction, RaycastHit2D* results, int capacity, float distance) const;
    int Cast(Vec2 direction, RaycastHit2D* results, int capacity, float distance,
             uint32_t layerMask) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Collider2D() override;

    // For the physics world: describes the shape in local units (offset included).
    virtual void BuildShape(ShapeBuilder& builder) const = 0;
    void TransformChanged() override;

protected:
    // Every shape setter calls this after a change.
    void ShapeEdited();

private:
    friend class PhysicsWorld;
    Vec2 m_offset;
    Rigidbody2D* m_body = nullptr;
    PhysicsWorld* m_world = nullptr; // while in a world
    int m_slot = -1;
    bool m_shapeDirty = false; // on the world's list of reshaped colliders
};

} // namespace engine
