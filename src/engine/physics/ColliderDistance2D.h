#pragma once
// The closest points between two colliders.
#include "engine/math/Vector.h"

namespace engine {

struct ColliderDistance2D {
    Vec2 pointA;          // on the first collider
    Vec2 pointB;          // on the second collider
    Vec2 normal;          // unit, from A toward B; zero when they overlap
    float distance = 0;   // gap between the surfaces; 0 when they overlap
    bool isValid = false; // false when either collider is not in the world
};

} // namespace engine
