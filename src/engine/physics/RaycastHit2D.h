#pragma once
// One result of a physics query. Normals point out of the hit collider toward the caster.
#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr; // the hit collider's attached body, if any
    Vec2 point;                       // world point of first contact
    Vec2 normal;                      // surface normal at the point; -direction for start overlaps
    float distance = 0;               // travelled along the direction; 0 for start overlaps
    float fraction = 0;               // distance / the cast's distance
    Vec2 centroid;                    // centre of the cast shape when it touches
};

} // namespace engine
