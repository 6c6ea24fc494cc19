/*
 * Turns each pair of neighbouring points into one edge, so fewer than two points give the builder
 * nothing.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void EdgeCollider2D::BuildShape(ShapeBuilder& builder) const {
    const Vec2 o = offset();
    for (size_t i = 1; i < m_points.size(); ++i)
        builder.AddEdge(m_points[i - 1] + o, m_points[i] + o, std::fabs(m_edgeRadius));
}

} // namespace engine
