/*
 * Passes the offset and radius to the builder, dropping the radius's sign.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::BuildShape(ShapeBuilder& builder) const {
    builder.AddCircle(offset(), std::fabs(m_radius));
}

} // namespace engine
