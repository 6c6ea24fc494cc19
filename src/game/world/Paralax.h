#pragma once
// Shifts scenery horizontally against the camera. With the default factor -1 the object keeps
// its horizontal offset from the camera; 0 leaves it in place.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace game {

class Paralax : public engine::Component {
public:
    // ---- designer fields ----
    float paralaxAmount = -1;
    engine::Ref<engine::Camera> cam; // the main camera when unset

    engine::Vec3 startPos{}, camStart{}, pos{};

    // After the camera has moved this frame.
    int ExecutionOrder() const override { return 100; }
    void Start() override;
    void LateUpdate() override;
};

} // namespace game
