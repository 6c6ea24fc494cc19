#pragma once
// Shared geometry of line and trail renderers: a strip through points in the x/y plane
// (the game is seen from the front), one width and colour per point, joints mitred.
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector.h"

namespace engine {

class Mesh;

class Ribbon {
public:
    // How width and colour run along a strip, t going from 0 at the first point to 1 at the
    // last by length: widthCurve when it has keys, else startWidth to endWidth, times
    // widthMultiplier; colorGradient when it has keys, else startColor to endColor.
    struct Style {
        float startWidth, endWidth;
        const Curve& widthCurve;
        float widthMultiplier;
        Color startColor, endColor;
        const Gradient& colorGradient;
    };
    // Rewrites `widths` and `colors` (keeping their buffers) with one entry per point.
    // Points that all coincide are spread evenly over t.
    static void Shade(std::span<const Vec3> points, const Style& style, std::vector<float>& widths,
                      std::vector<Color>& colors);

    // Rewrites `out` (keeping its buffers) with two vertices per point and a quad per
    // segment, plus the closing segment when `loop`. Fewer than two points give an empty
    // mesh. The three spans must have the same length.
    static void Build(std::span<const Vec3> points, std::span<const float> widths,
                      std::span<const Color> colors, bool loop, Mesh& out);
};

} // namespace engine
