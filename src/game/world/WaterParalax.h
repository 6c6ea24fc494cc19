#pragma once
// Shifts scenery against the camera on every axis by its own factor: the object moves by
// (camera start - camera now) scaled component-wise by paralaxDirs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace game {

class WaterParalax : public engine::Component {
public:
    // ---- designer fields ----
    engine::Vec3 paralaxDirs{};
    engine::Ref<engine::Camera> cam; // the main camera when unset

    engine::Vec3 startPos{}, camStartPos{}, offsetPos{};

    // After the camera has moved this frame.
    int ExecutionOrder() const override { return 100; }
    void Start() override;
    void LateUpdate() override;
};

} // namespace game
