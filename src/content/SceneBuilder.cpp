#include "content/SceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameController.h"
#include "game/core/SettingsContainer.h"

namespace content {

namespace {

void BuildManagers(engine::Scene& scene, const SettingsData& data) {
    engine::GameObject* managers = scene.CreateGameObject("GameManagers");
    auto* settings = managers->AddComponent<game::SettingsContainer>();
    settings->settings = data.global;
    auto* controller = managers->AddComponent<game::GameController>();
    controller->skyboxTransitionTime = data.global->skyboxTransitionTime;
}

void BuildCameraRig(engine::Scene& scene, const SettingsData& data) {
    const CameraTuning& c = data.camera;
    engine::GameObject* rig = scene.CreateGameObject("CameraRig");
    engine::GameObject* mainObj = scene.CreateGameObject("Main Camera", rig);
    mainObj->tag = "MainCamera";
    mainObj->transform().SetLocalPosition({0, 0, c.depth});
    auto* cam = mainObj->AddComponent<engine::Camera>();
    cam->orthographic = !c.moveCam;
    cam->orthographicSize = c.orthographicSize;
    cam->fieldOfView = c.fieldOfView;
    cam->nearClipPlane = c.nearClipPlane;
    cam->farClipPlane = c.farClipPlane;
    cam->backgroundColor = c.background;
    cam->depth = 0;

    engine::GameObject* bgObj = scene.CreateGameObject("Background Camera", mainObj);
    auto* bg = bgObj->AddComponent<engine::Camera>();
    bg->orthographic = cam->orthographic;
    bg->orthographicSize = c.orthographicSize;
    bg->fieldOfView = c.fieldOfView;
    bg->nearClipPlane = c.nearClipPlane;
    bg->farClipPlane = c.farClipPlane;
    bg->depth = -1;

    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = c.fogColor;
    engine::RenderSettings::fogStartDistance = c.fogStart;
    engine::RenderSettings::fogEndDistance = c.fogEnd;
}

} // namespace

bool BuildScene(engine::Scene& scene, const SettingsData& data, std::string& error) {
    if (!data.global) {
        error = "settings.json: no tuning record was read";
        return false;
    }
    scene.BeginLoad();
    BuildManagers(scene, data);
    BuildCameraRig(scene, data);
    scene.EndLoad();
    return true;
}

} // namespace content
