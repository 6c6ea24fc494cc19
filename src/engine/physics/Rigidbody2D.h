#pragma once
// A body moved by the game (kinematic) or standing still (static). Colliders on its object
// and on its descendants belong to it. Bodies are not pushed by contacts: a dynamic body
// moves like a kinematic one (by velocity, no gravity, no response) but collides with
// everything.
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    // Kinematic bodies report contacts with static and kinematic ones only when set.
    bool useFullKinematicContacts = false;
    // World units per second; moves the object in each fixed step.
    Vec2 velocity;
    // Degrees per second about the view axis.
    float angularVelocity = 0;
    // False takes the body and its colliders out of contacts and queries.
    bool simulated = true;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool on) {
        bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    }

    // World x/y of the object.
    Vec2 position() const;
    // Moves the object to the point at the next fixed step (instead of this step's velocity).
    void MovePosition(Vec2 target);

    // Current contacts (from the last fixed step) of any of its colliders.
    bool IsTouchingLayers(uint32_t layerMask = 0xffffffffu) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Rigidbody2D() override;

private:
    friend class PhysicsWorld;
    bool m_registered = false;
    int m_boundColliders = 0; // colliders in the world that name this body theirs
    size_t m_bodyIndex = 0;   // place in the world's list while registered
    bool m_hasMoveTarget = false;
    Vec2 m_moveTarget;
};

} // namespace engine
