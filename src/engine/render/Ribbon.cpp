/*
 * Turns a row of points into a flat band of triangles in two steps. Shade derives a width and
 * colour per point from the distance run along the row; Build then pushes each point out to both
 * sides by half its width and joins neighbouring pairs with two triangles. Offsets lie in x/y, and
 * z is carried through unchanged.
 */
#include "engine/render/Ribbon.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
Vec2 Dir(Vec3 a, Vec3 b) {
    return (b - a).xy().Normalized();
}
} // namespace

void Ribbon::Shade(std::span<const Vec3> pts, const Style& style, std::vector<float>& widths,
                   std::vector<Color>& colors) {
    const size_t n = pts.size();
    widths.resize(n);
    colors.resize(n);
    float total = 0;
    for (size_t i = 1; i < n; ++i)
        total += Vec3::Distance(pts[i - 1], pts[i]);
    const bool curve = style.widthCurve.length() > 0;
    const Gradient& gradient = style.colorGradient;
    const bool grad = !gradient.colorKeys().empty() || !gradient.alphaKeys().empty();
    float run = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) run += Vec3::Distance(pts[i - 1], pts[i]);
        // Segments of length 1 and 3 give t = 0, 0.25 and 1. With no length at all the index
        // stands in, and a single point gets 0, so neither division can be by zero.
        const float t = total > 0
                            ? run / total
                            : (n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
        widths[i] = (curve ? style.widthCurve.Evaluate(t)
                           : style.startWidth + (style.endWidth - style.startWidth) * t) *
                    style.widthMultiplier;
        colors[i] = grad ? gradient.Evaluate(t) : Color::Lerp(style.startColor, style.endColor, t);
    }
}

void Ribbon::Build(std::span<const Vec3> pts, std::span<const float> widths,
                   std::span<const Color> colors, bool loop, Mesh& out) {
    FF_ASSERT(pts.size() == widths.size() && pts.size() == colors.size(),
              "ribbon needs one width and one colour per point");
    out.vertices.clear();
    out.colors.clear();
    out.uv.clear();
    out.triangles.clear();
    const size_t n = pts.size();
    if (n < 2) {
        out.RecalculateBounds();
        return;
    }
    // With two points a closing segment would only retrace the first one.
    const bool closed = loop && n > 2;
    Vec2 lastDir{1, 0};
    for (size_t i = 0; i < n; ++i) {
        // Directions of the segments before and after the point; a missing or zero-length
        // one borrows the other so repeated points do not collapse the strip.
        Vec2 in{}, outDir{};
        if (i > 0)
            in = Dir(pts[i - 1], pts[i]);
        else if (closed)
            in = Dir(pts[n - 1], pts[0]);
        if (i + 1 < n)
            outDir = Dir(pts[i], pts[i + 1]);
        else if (closed)
            outDir = Dir(pts[n - 1], pts[0]);
        if (in.SqrLength() == 0) in = outDir;
        if (outDir.SqrLength() == 0) outDir = in;
        // Both neighbours coincide with this point, so the last known direction carries on; until
        // one is known that is the x axis.
        if (in.SqrLength() == 0) in = outDir = lastDir;
        lastDir = outDir;
        Vec2 tangent = (in + outDir).Normalized();
        if (tangent.SqrLength() == 0) tangent = outDir; // a full turn back: square it off
        const Vec2 normal{-tangent.y, tangent.x};
        const Vec2 segNormal{-outDir.y, outDir.x};
        // Mitre: keep the strip's width along sharp corners, within reason.
        const float m = std::max(Vec2::Dot(normal, segNormal), 0.35f);
        // m is the cosine of half the bend: a right-angle turn gives about 0.707, so a width of 2
        // is offset by about 1.41 instead of 1. The floor of 0.35 stops spikes at sharp turns by
        // capping the offset at about 2.86 half widths.
        const Vec2 off = normal * (widths[i] * 0.5f / m);
        // Runs by point index, not by length as t does in Shade.
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        out.vertices.push_back({pts[i].x + off.x, pts[i].y + off.y, pts[i].z});
        out.vertices.push_back({pts[i].x - off.x, pts[i].y - off.y, pts[i].z});
        out.colors.push_back(colors[i]);
        out.colors.push_back(colors[i]);
        out.uv.push_back({u, 1});
        out.uv.push_back({u, 0});
    }
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        // Point i owns vertices 2i and 2i + 1. The modulo leads a loop's closing segment back to
        // the start: with four points, segment 3 joins vertices 6 and 7 to 0 and 1.
        const uint32_t a = static_cast<uint32_t>(2 * i),
                       b = static_cast<uint32_t>(2 * ((i + 1) % n));
        out.triangles.insert(out.triangles.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    out.RecalculateBounds();
}

} // namespace engine
