#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

constexpr int kEllipseSegments = 64;
constexpr int kCornerSegments = 10;

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// The outline of a shape in its own space, counter-clockwise, without repeated or
// collinear points.
void Outline(const Shape& s, std::vector<Vec2>& out) {
    out.clear();
    const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
    switch (s.kind) {
    case ShapeKind::Ellipse:
    case ShapeKind::Ring: {
        const int n = s.segments >= 3 ? s.segments : kEllipseSegments;
        for (int i = 0; i < n; ++i) {
            const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({std::cos(a) * hx, std::sin(a) * hy});
        }
        break;
    }
    case ShapeKind::Rectangle:
        out = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        break;
    case ShapeKind::RoundedRectangle: {
        const float r = Mathf::Clamp(s.cornerRadius, 0.0f, std::min(hx, hy));
        if (r <= 0) {
            out = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
            break;
        }
        const int n = s.segments >= 1 ? s.segments : kCornerSegments;
        const Vec2 centres[4] = {
            {hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
        for (int c = 0; c < 4; ++c) {
            const float start = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(c);
            for (int i = 0; i <= n; ++i) {
                const float a =
                    start + Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(n);
                out.push_back(centres[c] + Vec2{std::cos(a) * r, std::sin(a) * r});
            }
        }
        break;
    }
    case ShapeKind::Polygon:
        out = s.points;
        break;
    }
    // Clean up: repeated points and straight-through points make zero-area triangles.
    auto clean = [&out] {
        bool changed = true;
        while (changed && out.size() >= 3) {
            changed = false;
            for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
                const size_t n = out.size();
                const Vec2 a = out[(i + n - 1) % n], b = out[i], c = out[(i + 1) % n];
                const float scale = std::max((c - a).SqrLength(), 1e-12f);
                if ((b - a).SqrLength() < 1e-12f || std::fabs(Cross(a, b, c)) < 1e-7f * scale) {
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                    changed = true;
                    --i;
                }
            }
        }
    };
    clean();
    if (out.size() >= 3 && SignedArea(out) < 0) std::reverse(out.begin(), out.end());
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; indices into `poly`.
bool Triangulate(const std::vector<Vec2>& poly, std::vector<uint32_t>& tris) {
    std::vector<uint32_t> idx(poly.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = static_cast<uint32_t>(i);
    size_t guard = 0;
    while (idx.size() > 3) {
        if (++guard > poly.size() * poly.size() + 8) return false;
        bool clipped = false;
        const size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            const uint32_t ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            const Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (Cross(a, b, c) <= 1e-9f) continue; // reflex or flat corner: not an ear
            bool inside = false;
            for (uint32_t j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (PointInTriangle(poly[j], a, b, c)) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            tris.insert(tris.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    if (Cross(poly[idx[0]], poly[idx[1]], poly[idx[2]]) > 1e-9f)
        tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
    return true;
}

bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

struct Placer {
    Vec2 offset, scale;
    float c, s;
    Vec2 operator()(Vec2 p) const {
        p = Vec2::Scale(p, scale);
        return offset + Vec2{p.x * c - p.y * s, p.x * s + p.y * c};
    }
};

struct Shader {
    Color a, b;
    bool on;
    Vec2 dir;
    float lo, span;
    Color operator()(Vec2 p) const {
        if (!on) return a;
        return Color::Lerp(a, b, span > 0 ? (Vec2::Dot(p, dir) - lo) / span : 0.0f);
    }
};

} // namespace

void TessellateShapes(std::span<const Shape> shapes, Mesh& out) {
    out.Clear();
    std::vector<Vec2> poly, inner;
    std::vector<uint32_t> local;
    for (size_t si = 0; si < shapes.size(); ++si) {
        const Shape& s = shapes[si];
        if (s.kind != ShapeKind::Polygon && (!(s.size.x > 0) || !(s.size.y > 0))) {
            Log::Warning("Shape " + std::to_string(si) +
                         " has no area (size must be positive); skipped");
            continue;
        }
        Outline(s, poly);
        if (poly.size() < 3) {
            Log::Warning("Shape " + std::to_string(si) +
                         " needs at least three distinct points; skipped");
            continue;
        }
        const float rad = s.rotation * Mathf::Deg2Rad;
        const Placer place{s.offset, s.scale, std::cos(rad), std::sin(rad)};
        Shader shade{s.color, s.color2, s.gradient, {}, 0, 0};
        if (s.gradient) {
            const float g = s.gradientAngle * Mathf::Deg2Rad;
            shade.dir = {std::cos(g), std::sin(g)};
            float lo = 1e30f, hi = -1e30f;
            for (Vec2 p : poly) {
                lo = std::min(lo, Vec2::Dot(p, shade.dir));
                hi = std::max(hi, Vec2::Dot(p, shade.dir));
            }
            shade.lo = lo;
            shade.span = hi - lo;
        }
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        auto emit = [&](Vec2 p) {
            const Vec2 w = place(p);
            out.vertices.push_back({w.x, w.y, 0});
            out.colors.push_back(shade(p));
        };
        // A negative scale mirrors the shape; keep the triangles counter-clockwise anyway.
        const bool mirrored = s.scale.x * s.scale.y < 0;
        auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
            if (mirrored) std::swap(b, c);
            out.triangles.insert(out.triangles.end(), {base + a, base + b, base + c});
        };
        const uint32_t n = static_cast<uint32_t>(poly.size());
        if (s.outline || s.kind == ShapeKind::Ring) {
            // A band wider than the shape would turn inside out; for the round and boxy
            // kinds it is held just short of filling the shape.
            float thickness = std::max(s.thickness, 0.0f);
            if (s.kind != ShapeKind::Polygon)
                thickness = std::min(thickness, 0.999f * std::min(s.size.x, s.size.y) * 0.5f);
            // Inner edge: every outline point moved inwards along its corner's miter.
            inner.resize(n);
            for (uint32_t i = 0; i < n; ++i) {
                const Vec2 prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
                const Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
                const Vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x}; // inward for counter-clockwise
                Vec2 m = (n0 + n1).Normalized();
                const float d = std::max(Vec2::Dot(m, n1), 0.25f);
                inner[i] = cur + m * (thickness / d);
            }
            for (Vec2 p : poly)
                emit(p);
            for (Vec2 p : inner)
                emit(p);
            for (uint32_t i = 0; i < n; ++i) {
                const uint32_t j = (i + 1) % n;
                tri(i, j, n + j);
                tri(i, n + j, n + i);
            }
        } else if (IsConvex(poly)) {
            // Fan from the centroid: evenly shaped triangles and an exact linear gradient.
            Vec2 c{};
            for (Vec2 p : poly)
                c += p;
            c = c / static_cast<float>(n);
            for (Vec2 p : poly)
                emit(p);
            emit(c);
            for (uint32_t i = 0; i < n; ++i)
                tri(n, i, (i + 1) % n);
        } else {
            local.clear();
            if (!Triangulate(poly, local)) {
                Log::Warning("Shape " + std::to_string(si) +
                             " is not a simple polygon (its edges cross); skipped");
                continue;
            }
            for (Vec2 p : poly)
                emit(p);
            for (size_t t = 0; t < local.size(); t += 3)
                tri(local[t], local[t + 1], local[t + 2]);
        }
    }
    out.RecalculateBounds();
}

} // namespace engine
