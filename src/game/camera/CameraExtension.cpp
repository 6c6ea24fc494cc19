#include "game/camera/CameraExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
const bool g_reset = engine::StaticReset::Register([] { CameraExtension::uiCamera.reset(); });
} // namespace

engine::Ref<engine::Camera> CameraExtension::uiCamera;

engine::Camera* CameraExtension::GetUICamera(engine::Camera* /*camera*/) {
    (void)g_reset;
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
