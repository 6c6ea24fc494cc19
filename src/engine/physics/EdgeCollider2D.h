#pragma once
// A chain of segments through `points` in the object's space, optionally thickened by
// edgeRadius. Each segment is its own broad-phase entry, so a long chain stays cheap to query.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius = 0;

    void BuildShape(ShapeBuilder& builder) const override;
    bool ShapeChanged() const override;

private:
    mutable std::vector<Vec2> m_builtPoints;
    mutable float m_builtRadius = -1;
    mutable bool m_built = false;
};

} // namespace engine
