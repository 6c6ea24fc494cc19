#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::BuildShape(ShapeBuilder& builder) const {
    m_builtSize = size;
    m_builtRadius = edgeRadius;
    builder.AddBox(offset, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}, edgeRadius);
}

bool BoxCollider2D::ShapeChanged() const {
    return size != m_builtSize || edgeRadius != m_builtRadius;
}

} // namespace engine
