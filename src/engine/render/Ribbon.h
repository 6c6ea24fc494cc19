#pragma once
// Shared geometry of line and trail renderers: a strip through points in the x/y plane
// (the game is seen from the front), one width and colour per point, joints mitred.
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Mesh;

class Ribbon {
public:
    // Rewrites `out` (keeping its buffers) with two vertices per point and a quad per
    // segment, plus the closing segment when `loop`. Fewer than two points give an empty
    // mesh. The three spans must have the same length.
    static void Build(std::span<const Vec3> points, std::span<const float> widths,
                      std::span<const Color> colors, bool loop, Mesh& out);
};

} // namespace engine
