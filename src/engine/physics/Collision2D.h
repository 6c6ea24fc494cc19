#pragma once
// What a contact callback receives. Normal convention: every normal handed to a receiver
// points from the other collider toward the receiver (out of the surface it touched), so a
// bounce is simply `normal * speed`.
#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point;       // world position of the contact
    Vec2 normal;      // unit, from the other collider toward the receiving one
    float separation; // negative while the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;      // the other collider (null if it is already destroyed)
    Collider2D* otherCollider = nullptr; // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;    // the other collider's body, if any
    GameObject* gameObject = nullptr;    // the other collider's object
    Vec2 relativeVelocity;               // other body's velocity minus the receiver's
    int contactCount = 0;
    ContactPoint2D contacts[2];
};

} // namespace engine
