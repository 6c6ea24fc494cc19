#pragma once
// Small vector, distance and clock helpers.
#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace game {

class MoxTools {
public:
    MoxTools() = delete;

    // Each component rounded to `round` decimal places (halves to even, at most 7 places);
    // with `round` 0 or less, each component floored to a whole number.
    static engine::Vec3 FormatVec3(engine::Vec3 vector, int round = 0);
    // Whole seconds since 1970-01-01 00:00:00 UTC, truncated to 32 bits.
    static int32_t GetUnixTimes();
    // Straight-line distance between two objects' world positions, two 3D or two 2D points.
    static float CalDistance(const engine::GameObject& a, const engine::GameObject& b);
    static float CalDistance(engine::Vec3 a, engine::Vec3 b);
    static float CalDistance(engine::Vec2 a, engine::Vec2 b);
    // The three components as a JSON array of numbers, e.g. [1.0,2.5,-3.0].
    static std::string GetVec3(engine::Vec3 vector);
};

} // namespace game
