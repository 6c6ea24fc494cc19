#pragma once
// Keeps its interface rectangle centred on another rectangle plus an offset, every frame, so
// a tutorial overlay stays on its control while screens slide. The offset is in tutorial
// units of `unitSize` canvas units each.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace game {

class StickToOtherTransformsPosition : public engine::Component {
public:
    engine::Ref<engine::RectTransform> target;
    engine::Vec3 offset{0, 0, 0};
    float unitSize = 100;
    // Also take the target's size (the highlight frame does; the arrow keeps its own).
    bool matchSize = false;

    void SetTarget(engine::RectTransform* t, engine::Vec3 _offset);
    // Moves there now (also done every frame after the others have moved).
    void Place();
    void LateUpdate() override { Place(); }
    int ExecutionOrder() const override { return 900; }
};

} // namespace game
