#include "game/camera/CameraExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace game {

// A weak handle: the camera of an ended scene reads as none, and the next scene's is found anew.
engine::Ref<engine::Camera> CameraExtension::uiCamera;

engine::Camera* CameraExtension::GetUICamera(engine::Camera* /*camera*/) {
    if (engine::Camera* cached = uiCamera.get()) return cached;
    engine::Scene* scene = engine::Scene::Current();
    engine::GameObject* tagged = scene ? scene->FindWithTag("UICamera") : nullptr;
    if (engine::Camera* cam = tagged ? tagged->GetComponent<engine::Camera>() : nullptr) {
        uiCamera = cam;
        return cam;
    }
    engine::Log::Warning("Camera tagged 'UICamera' does not exist, tag UI Camera correctly. "
                         "Returning Main Camera instead.");
    return engine::Camera::main();
}

} // namespace game
