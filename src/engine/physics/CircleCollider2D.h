#pragma once
// A circle in the object's space; its radius scales by the larger of |scale.x| and |scale.y|.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    void SetRadius(float r) {
        if (r == m_radius) return;
        m_radius = r;
        ShapeEdited();
    }

    void BuildShape(ShapeBuilder& builder) const override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
