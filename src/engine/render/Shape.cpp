#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Tessellator.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Largest of the two scale factors: what a radius becomes where the shape is placed.
float ScaleOf(const Shape& s) {
    return std::max(std::fabs(s.scale.x), std::fabs(s.scale.y));
}

// The outline of a shape in its own space, counter-clockwise.
void Outline(const Shape& s, float pixelsPerUnit, std::vector<Vec2>& out) {
    out.clear();
    const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
    switch (s.kind) {
    case ShapeKind::Ellipse:
    case ShapeKind::Ring: {
        const int n = s.segments >= 3
                          ? s.segments
                          : Tessellator::ArcSegments(std::max(hx, hy) * ScaleOf(s) * pixelsPerUnit,
                                                     2 * Mathf::PI);
        Tessellator::Arc({0, 0}, {hx, hy}, 0, 2 * Mathf::PI, n, out);
        out.pop_back(); // the last point repeats the first
        break;
    }
    case ShapeKind::Rectangle:
        out = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        break;
    case ShapeKind::RoundedRectangle: {
        const float r = Mathf::Clamp(s.cornerRadius, 0.0f, std::min(hx, hy));
        const int n = s.segments >= 1 ? s.segments
                                      : Tessellator::ArcSegments(r * ScaleOf(s) * pixelsPerUnit,
                                                                 Mathf::PI * 0.5f);
        Tessellator::RoundedRectOutline(Rect(-hx, -hy, s.size.x, s.size.y), r, n, out);
        break;
    }
    case ShapeKind::Polygon:
        out = s.points;
        break;
    }
}

int CornerSegments(const std::vector<Vec2>& roundedOutline) {
    return std::max(1, static_cast<int>(roundedOutline.size() / 4) - 1);
}

} // namespace

namespace {

void Tessellate(std::span<const Shape> shapes, Mesh& out, const ShapeDetail& detail, bool warn) {
    out.Clear();
    thread_local std::vector<Vec2> poly, inner; // scratch, kept allocated between calls
    thread_local Tessellator::Mesh local;
    // Built here first, then copied once at their final sizes.
    thread_local std::vector<Vec3> verts;
    thread_local std::vector<Color> cols;
    thread_local std::vector<Vec2> fringes;
    thread_local std::vector<uint32_t> tris;
    verts.clear();
    cols.clear();
    fringes.clear();
    tris.clear();
    const bool aa = detail.antialias;
    for (size_t si = 0; si < shapes.size(); ++si) {
        const Shape& s = shapes[si];
        if (s.kind != ShapeKind::Polygon && (!(s.size.x > 0) || !(s.size.y > 0))) {
            if (warn)
                Log::Warning("Shape " + std::to_string(si) +
                             " has no area (size must be positive); skipped");
            continue;
        }
        Outline(s, detail.pixelsPerUnit, poly);
        const bool round =
            s.kind == ShapeKind::RoundedRectangle &&
            Mathf::Clamp(s.cornerRadius, 0.0f, std::min(s.size.x, s.size.y) * 0.5f) > 0;
        const int cornerSegments = round ? CornerSegments(poly) : 0;
        if (!Tessellator::Simplify(poly)) {
            if (warn)
                Log::Warning("Shape " + std::to_string(si) +
                             " needs at least three distinct points; skipped");
            continue;
        }
        Tessellator::Paint paint{s.color, s.color};
        if (s.gradient) {
            const float g = s.gradientAngle * Mathf::Deg2Rad;
            paint = Tessellator::Paint::Across(poly, s.color, s.color2, {std::cos(g), std::sin(g)});
        }
        local.Clear();
        if (s.outline || s.kind == ShapeKind::Ring) {
            // A band wider than the shape would turn inside out; for the round and boxy
            // kinds it is held just short of filling the shape.
            float thickness = std::max(s.thickness, 0.0f);
            if (s.kind != ShapeKind::Polygon)
                thickness = std::min(thickness, 0.999f * std::min(s.size.x, s.size.y) * 0.5f);
            Tessellator::Inset(poly, thickness, inner);
            Tessellator::Band(poly, inner, paint, aa, local);
        } else if (s.kind == ShapeKind::Ellipse) {
            Tessellator::FillEllipse({0, 0}, s.size * 0.5f, static_cast<int>(poly.size()), paint,
                                     aa, local);
        } else if (round) {
            Tessellator::FillRoundedRect(
                Rect(-s.size.x * 0.5f, -s.size.y * 0.5f, s.size.x, s.size.y), s.cornerRadius,
                cornerSegments, paint, aa, local);
        } else if (!Tessellator::FillPolygon(poly, paint, aa, local)) {
            if (warn)
                Log::Warning("Shape " + std::to_string(si) +
                             " is not a simple polygon (its edges cross); skipped");
            continue;
        }
        // Placement in the renderer's space: scaled, then rotated, then moved.
        const float rad = s.rotation * Mathf::Deg2Rad;
        const float c = std::cos(rad), sn = std::sin(rad);
        auto turn = [&](Vec2 p) {
            p = Vec2::Scale(p, s.scale);
            return Vec2{p.x * c - p.y * sn, p.x * sn + p.y * c};
        };
        const auto base = static_cast<uint32_t>(verts.size());
        for (const Tessellator::Vertex& v : local.vertices) {
            const Vec2 w = s.offset + turn(v.p);
            verts.push_back({w.x, w.y, 0});
            cols.push_back(v.c);
            fringes.push_back(Tessellator::FringeOffset(turn(v.fringe), v.fringe));
        }
        // A negative scale mirrors the shape; keep the triangles counter-clockwise anyway.
        const bool mirrored = s.scale.x * s.scale.y < 0;
        for (size_t t = 0; t + 2 < local.indices.size(); t += 3) {
            const uint32_t a = local.indices[t], b = local.indices[t + 1], d = local.indices[t + 2];
            if (mirrored)
                tris.insert(tris.end(), {base + a, base + d, base + b});
            else
                tris.insert(tris.end(), {base + a, base + b, base + d});
        }
    }
    out.vertices.assign(verts.begin(), verts.end());
    out.colors.assign(cols.begin(), cols.end());
    if (aa) out.fringe.assign(fringes.begin(), fringes.end());
    out.triangles.assign(tris.begin(), tris.end());
    out.RecalculateBounds();
}

} // namespace

void TessellateShapes(std::span<const Shape> shapes, Mesh& out, const ShapeDetail& detail) {
    Tessellate(shapes, out, detail, true);
    // Only outlines whose segments follow the size have anything to save.
    const bool sized = std::any_of(shapes.begin(), shapes.end(), [](const Shape& s) {
        return s.segments == 0 && s.kind != ShapeKind::Polygon && s.kind != ShapeKind::Rectangle;
    });
    if (!sized) return;
    // Coarser copies at half the scale each time, while they still save vertices: small copies
    // of a picture draw fewer triangles, and the big ones stay smooth.
    Mesh* at = &out;
    ShapeDetail d = detail;
    for (int level = 1; level < ShapeDetail::kCoarserLevels; ++level) {
        d.pixelsPerUnit *= 0.5f;
        auto next = std::make_shared<Mesh>(out.name);
        Tessellate(shapes, *next, d, false); // the warnings were given for the full mesh
        if (next->vertices.size() >= at->vertices.size()) break;
        at->coarser = next;
        at->coarserPixelsPerUnit = d.pixelsPerUnit;
        at = next.get();
    }
}

} // namespace engine
