#pragma once
// An axis-aligned box in the object's space, optionally rounded by edgeRadius.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    float edgeRadius = 0;

    void BuildShape(ShapeBuilder& builder) const override;
    bool ShapeChanged() const override;

private:
    mutable Vec2 m_builtSize{-1, -1};
    mutable float m_builtRadius = -1;
};

} // namespace engine
