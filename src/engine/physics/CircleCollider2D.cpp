#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::BuildShape(ShapeBuilder& builder) const {
    m_builtRadius = radius;
    builder.AddCircle(offset, std::fabs(radius));
}

bool CircleCollider2D::ShapeChanged() const { return radius != m_builtRadius; }

} // namespace engine
