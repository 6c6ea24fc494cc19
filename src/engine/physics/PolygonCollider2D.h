#pragma once
// A simple polygon (convex or concave, either winding) in the object's space. Concave
// outlines and outlines of more than eight points are cut into triangles when the points
// change; a self-intersecting outline is bad data and keeps only what the cut could recover.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return m_points; }
    void SetPoints(std::span<const Vec2> pts) {
        m_points.assign(pts.begin(), pts.end());
        m_built = false;
        ShapeEdited();
    }
    void SetPoints(std::initializer_list<Vec2> pts) {
        SetPoints(std::span<const Vec2>(pts.begin(), pts.size()));
    }

    void BuildShape(ShapeBuilder& builder) const override;

private:
    void Triangulate() const;

    std::vector<Vec2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable std::vector<Vec2> m_triangles; // 3 points each; empty when the outline is convex
    mutable std::vector<Vec2> m_ccw;
    mutable std::vector<uint32_t> m_scratch;
    mutable bool m_convex = false;
    mutable bool m_built = false;
};

} // namespace engine
