#pragma once
// A simple polygon (convex or concave, either winding) in the object's space. Concave
// outlines and outlines of more than eight points are cut into triangles when the points
// change; a self-intersecting outline is bad data and keeps only what the cut could recover.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void BuildShape(ShapeBuilder& builder) const override;
    bool ShapeChanged() const override;

private:
    void Triangulate() const;

    mutable std::vector<Vec2> m_builtPoints;
    mutable std::vector<Vec2> m_triangles; // 3 points each; empty when the outline is convex
    mutable std::vector<int> m_scratch;
    mutable bool m_convex = false;
    mutable bool m_built = false;
};

} // namespace engine
