/*
 * Turns an outline into convex pieces that the shape builder accepts. The cut is made on the first
 * build after the points change and then kept, so a rebuild for a new scale reuses it. Either the
 * whole outline or the stored triangles are handed over, with the offset applied at that moment.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <span>

#include "engine/math/Tessellator.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {

constexpr size_t kMaxConvexPoints = 8; // Box2D's polygon vertex limit

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Positive for counter-clockwise points: a unit square gives 1 that way round and -1 the other.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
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
    // Multiplying by the sign lets one test serve both windings. Collinear corners give 0 and
    // still count as convex.
    for (size_t i = 0; convex && i < n; ++i)
        if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) * sign < 0) convex = false;
    if (convex) {
        m_convex = true;
        return;
    }
    // Cut into triangles by the engine's one tessellator, on a counter-clockwise copy.
    m_ccw.assign(points.begin(), points.end());
    if (sign < 0) std::reverse(m_ccw.begin(), m_ccw.end());
    m_scratch.clear();
    Tessellator::Triangulate(m_ccw, m_scratch); // a crossing outline keeps what was found
    for (uint32_t i : m_scratch)
        m_triangles.push_back(m_ccw[i]);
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
