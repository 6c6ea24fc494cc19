#pragma once
// A chain of segments through `points` in the object's space, optionally thickened by
// edgeRadius. Each segment is its own broad-phase entry, so a long chain stays cheap to query.
#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return m_points; }
    // Copies into the chain's own storage (its capacity is reused).
    void SetPoints(std::span<const Vec2> pts) {
        m_points.assign(pts.begin(), pts.end());
        ShapeEdited();
    }
    void SetPoints(std::initializer_list<Vec2> pts) {
        SetPoints(std::span<const Vec2>(pts.begin(), pts.size()));
    }
    float edgeRadius() const { return m_edgeRadius; }
    void SetEdgeRadius(float r) {
        if (r == m_edgeRadius) return;
        m_edgeRadius = r;
        ShapeEdited();
    }

    void BuildShape(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> m_points{{-0.5f, 0}, {0.5f, 0}};
    float m_edgeRadius = 0;
};

} // namespace engine
