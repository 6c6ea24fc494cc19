#pragma once
// A grid position: two 32-bit integers.
#include <cstdint>
#include <functional>

#include "engine/math/Vector.h"

namespace game {

struct Vec2Int {
    int32_t x = 0, y = 0;
    constexpr Vec2Int() = default;
    constexpr Vec2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    // Component-wise product with a float vector, e.g. grid cell times kit size.
    constexpr engine::Vec2 operator*(engine::Vec2 v) const {
        return {static_cast<float>(x) * v.x, static_cast<float>(y) * v.y};
    }
    constexpr bool operator==(const Vec2Int&) const = default;
};

} // namespace game

template <> struct std::hash<game::Vec2Int> {
    size_t operator()(const game::Vec2Int& v) const noexcept {
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                     static_cast<uint32_t>(v.y));
    }
};
