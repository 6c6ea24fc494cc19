#pragma once
// Finds the camera that draws the interface: the one on the object tagged "UICamera",
// cached once found. Without one it falls back to the scene's main camera, with a warning.
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class CameraExtension {
public:
    // The camera argument is the one asked from; the answer does not depend on it.
    static engine::Camera* GetUICamera(engine::Camera* camera = nullptr);

    static engine::Ref<engine::Camera> uiCamera;
};

} // namespace game
