#pragma once
// A force area in the world: a current, or a pull towards (or push away from) a point. While
// the player fish is inside its rectangle it adds a push to the fish every frame the fish
// swims in a round; the fish spends the sum at its next swimming step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace game {

enum class ForceType : int32_t {
    AttractConstant = 0,
    RepelConstant = 1,
    AttractTapering = 2,
    RepelTapering = 3,
    DirectionalConstant = 4,
    DirectionalTapering = 5,
};

class ForceModifier : public engine::Component {
public:
    // ---- designer fields ----
    ForceType m_type = ForceType::DirectionalConstant;
    float forceAmount = 1;
    engine::Vec2 forceDirection{1, 0};
    engine::Rect effectingArea{0, 0, 1, 1}; // only the size is used
    // The area in world space, centred on the object; set when the object becomes active.
    engine::Rect worldSpaceRect;

    // The push at point p inside the area (no containment test).
    engine::Vec2 ForceAt(engine::Vec2 p) const;

    void OnEnable() override;
    void Update() override;
};

} // namespace game
