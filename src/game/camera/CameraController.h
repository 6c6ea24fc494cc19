#pragma once
// Drives the main camera (on this object) and the background camera (on its first child):
// zooms out as the player fish grows, shakes on bites and level-ups, and keeps two
// rectangles of the visible world that world objects test themselves against. Zoom is
// either by lens (orthographic size and field of view) or by moving along the depth axis,
// as the designer picks with moveCam. Shake and depth are local, so the rig is carried
// along with the player by the hierarchy.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace game {

class CameraController : public engine::Component, public engine::SceneSingleton<CameraController> {
public:
    using engine::SceneSingleton<CameraController>::instance;
    // The player fish's level for camMoveSpeed; the player fills it when it exists. Unset
    // reads as level 0.
    static std::function<int()> playerLevel;

    engine::Ref<engine::Camera> m_cam;
    engine::Ref<engine::Camera> bg_cam;
    engine::Transform* trans = nullptr; // this object's own transform

    engine::Vec3 startPos{};
    engine::Vec3 offset{};
    float currentShakeTimer = 0;
    float shakeMagnitude = 0;

    bool moveCam = false;
    float camZoomSpeed = 2;
    engine::Curve camMoveSpeed = engine::Curve::Constant(50);

    float targetOrthoSize = 0, defaultOrtho = 0;
    float targetFOV = 0, defaultFOV = 0;
    float targetZ = 0, defaultZ = 0;
    float defaultFogStart = 0, defaultFogEnd = 0;

    engine::Vec3 leftPos{}, rightPos{};
    engine::Vec3 screenMin{}, screenMax{};
    engine::Rect realCamRect{};
    engine::Rect camRect{};

    float camViewDiffCache = 1;
    bool updateCamViewDiff = true;

    // Overlapping shakes merge into the longest and the strongest.
    void StartScreenShake(float time, float shakeMag);
    // A new zoom to reach over the following frames.
    void SetTargetOrtho(float size);
    // Jumps to the zoom at once (set-up and restart).
    void SetCurrentOrtho(float size);
    // The zoom ratio against the start; computed once between two frame steps.
    float GetCameraViewDiff();
    engine::Camera* GetCamera() const;

    bool CheckPointInCamera(engine::Vec2 point) const;
    bool CheckPointInRealCamera(engine::Vec2 point) const;
    bool CheckBoundsInCamera(const engine::Rect& bounds) const;
    bool CheckBoundsInRealCamera(const engine::Rect& bounds) const;
    // Squared distance from centrePoint to (camRect centre + centreDir * camRect size) below
    // radiusSqr.
    bool CheckRadiusInCamera(engine::Vec2 centrePoint, engine::Vec2 centreDir,
                             float radiusSqr) const;
    // The world point under a screen position (pixels) on the world plane.
    engine::Vec3 GetWorldPos(engine::Vec2 screenPos) const;

    void ToggleBlur(bool status);
    void ToggleBGSecondLayerRendering(bool status);

    void Awake() override;
    void Start() override;
    // The frame step; runs in every game state.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateShake(float dt);
    void UpdateZoom(float dt);
    // Corners to world, the exact view, and the view enlarged by `grow` about its centre.
    void RecomputeRects();
    void CentreRects();
    float LocalZ() const;
    void SetLocalZ(float z);
};

} // namespace game
