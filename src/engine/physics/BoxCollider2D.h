#pragma once
// An axis-aligned box in the object's space, optionally rounded by edgeRadius.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return m_size; }
    void SetSize(Vec2 s) {
        if (s == m_size) return;
        m_size = s;
        ShapeEdited();
    }
    float edgeRadius() const { return m_edgeRadius; }
    void SetEdgeRadius(float r) {
        if (r == m_edgeRadius) return;
        m_edgeRadius = r;
        ShapeEdited();
    }

    void BuildShape(ShapeBuilder& builder) const override;

private:
    Vec2 m_size{1, 1};
    float m_edgeRadius = 0;
};

} // namespace engine
