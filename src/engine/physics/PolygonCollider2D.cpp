#include "engine/physics/PolygonCollider2D.h"

#include <span>

#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {

constexpr size_t kMaxConvexPoints = 8; // Box2D's polygon vertex limit

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

} // namespace

void PolygonCollider2D::Triangulate() const {
    const std::vector<Vec2>& points = m_points;
    m_triangles.clear();
    const size_t n = points.size();
    m_convex = false;
    if (n < 3) return;
    const float sign = SignedArea(points) >= 0 ? 1.0f : -1.0f;
    bool convex = n <= kMaxConvexPoints;
    for (size_t i = 0; convex && i < n; ++i)
        if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) * sign < 0) convex = false;
    if (convex) {
        m_convex = true;
        return;
    }
    // Ear clipping on a counter-clockwise copy of the outline.
    m_scratch.clear();
    for (size_t i = 0; i < n; ++i)
        m_scratch.push_back(static_cast<int>(sign > 0 ? i : n - 1 - i));
    size_t guard = 0;
    while (m_scratch.size() > 3 && guard++ < n * n) {
        const size_t m = m_scratch.size();
        bool clipped = false;
        for (size_t i = 0; i < m; ++i) {
            Vec2 a = points[m_scratch[(i + m - 1) % m]];
            Vec2 b = points[m_scratch[i]];
            Vec2 c = points[m_scratch[(i + 1) % m]];
            if (Cross(a, b, c) <= 0) continue; // reflex or flat corner
            bool empty = true;
            for (size_t k = 0; k < m && empty; ++k) {
                if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
                if (InTriangle(points[m_scratch[k]], a, b, c)) empty = false;
            }
            if (!empty) continue;
            m_triangles.insert(m_triangles.end(), {a, b, c});
            m_scratch.erase(m_scratch.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // self-intersecting outline: keep the triangles found so far
    }
    if (m_scratch.size() == 3)
        m_triangles.insert(m_triangles.end(),
                           {points[m_scratch[0]], points[m_scratch[1]], points[m_scratch[2]]});
}

void PolygonCollider2D::BuildShape(ShapeBuilder& builder) const {
    const std::vector<Vec2>& points = m_points;
    if (!m_built) {
        m_built = true;
        Triangulate();
    }
    if (m_convex) {
        builder.AddPolygon(std::span<const Vec2>(points.data(), points.size()), offset(), 0);
        return;
    }
    for (size_t i = 0; i + 2 < m_triangles.size(); i += 3)
        builder.AddPolygon(std::span<const Vec2>(&m_triangles[i], 3), offset(), 0);
}

} // namespace engine
