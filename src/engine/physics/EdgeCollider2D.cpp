#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void EdgeCollider2D::BuildShape(ShapeBuilder& builder) const {
    m_builtPoints = points; // reuses capacity unless the chain grew
    m_builtRadius = edgeRadius;
    m_built = true;
    for (size_t i = 1; i < points.size(); ++i)
        builder.AddEdge(points[i - 1] + offset, points[i] + offset, std::fabs(edgeRadius));
}

bool EdgeCollider2D::ShapeChanged() const {
    return !m_built || edgeRadius != m_builtRadius || points != m_builtPoints;
}

} // namespace engine
