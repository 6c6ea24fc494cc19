/*
 * Describes the box by its half extents, so a width of -4 gives 2.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::BuildShape(ShapeBuilder& builder) const {
    builder.AddBox(offset(), {std::fabs(m_size.x) * 0.5f, std::fabs(m_size.y) * 0.5f},
                   m_edgeRadius);
}

} // namespace engine
