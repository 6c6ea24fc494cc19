#pragma once
// Axis-aligned box in 3D given by centre and half-size; the culling and sorting volume of a
// renderer. rect() is its footprint in the x/y plane for the game's 2D checks.
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
    Vec3 center{};
    Vec3 extents{}; // half the size, never negative

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}

    static Bounds MinMax(Vec3 min, Vec3 max);

    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    Rect rect() const { return Rect::MinMaxRect(min().xy(), max().xy()); }

    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vec3 point) const;
    // Touching boxes intersect (a flat mesh has zero thickness and must still be seen).
    bool Intersects(const Bounds& other) const;
    // The box around this box's eight corners after the transform.
    Bounds Transformed(const Mat4& m) const;

    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace engine
