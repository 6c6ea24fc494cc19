#pragma once
// A circle in the object's space; its radius scales by the larger of |scale.x| and |scale.y|.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    void BuildShape(ShapeBuilder& builder) const override;
    bool ShapeChanged() const override;

private:
    mutable float m_builtRadius = -1;
};

} // namespace engine
