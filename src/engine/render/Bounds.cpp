/*
 * Builds, grows, tests and transforms axis-aligned boxes stored as a centre and half-size. Growing
 * a box unpacks it to its two corners, widens them and repacks them through MinMax, whose sorting
 * keeps the extents from going negative.
 */
#include "engine/render/Bounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bounds Bounds::MinMax(Vec3 mn, Vec3 mx) {
    Bounds b;
    // Corners may come in swapped on any axis: x values 4 and 2 still give centre 3 and extent 1.
    Vec3 lo{std::min(mn.x, mx.x), std::min(mn.y, mx.y), std::min(mn.z, mx.z)};
    Vec3 hi{std::max(mn.x, mx.x), std::max(mn.y, mx.y), std::max(mn.z, mx.z)};
    b.center = (lo + hi) * 0.5f;
    b.extents = (hi - lo) * 0.5f;
    return b;
}

void Bounds::Encapsulate(Vec3 p) {
    Vec3 lo = min(), hi = max();
    *this = MinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                   {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
}

void Bounds::Encapsulate(const Bounds& o) {
    // Two opposite corners are enough, as they hold the lowest and highest value on each axis.
    Encapsulate(o.min());
    Encapsulate(o.max());
}

bool Bounds::Contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::fabs(center.y - o.center.y) <= extents.y + o.extents.y &&
           std::fabs(center.z - o.center.z) <= extents.z + o.extents.z;
}

Bounds Bounds::Transformed(const Mat4& m) const {
    // Centre plus the absolute matrix applied to the extents: the exact box of the corners.
    Vec3 c = m.MultiplyPoint3x4(center);
    Vec3 e{};
    for (int r = 0; r < 3; ++r) {
        // Without the absolute values a rotation could cancel terms: a quarter turn about z takes
        // extents (2, 1, 0) to (1, 2, 0).
        float v = std::fabs(m(r, 0)) * extents.x + std::fabs(m(r, 1)) * extents.y +
                  std::fabs(m(r, 2)) * extents.z;
        (r == 0 ? e.x : r == 1 ? e.y : e.z) = v;
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

} // namespace engine
