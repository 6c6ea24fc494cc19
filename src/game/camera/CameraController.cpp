/*
 * Each LateUpdate applies the shake, then a step of zoom, then re-centres the two view rectangles.
 * Awake records the scene's lens, depth and fog as defaults, and later zooms are measured against
 * them. SetTargetOrtho only stores targets for the frame step to approach, while SetCurrentOrtho
 * changes the cameras at once. The rectangles are resized when the zoom changes and merely moved
 * on other frames, so the Check methods answer from the latest measurement.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace game {

using engine::Camera;
using engine::Rect;
using engine::RenderSettings;
using engine::Vec2;
using engine::Vec3;

namespace {

// Lens zoom moves the field of view at a fifth of the orthographic rate, as the two are
// tied by fov = size / 5.
constexpr float kFovPerOrtho = 0.2f;
// Depth zoom: the camera sits 500 units back per unit of zoom ratio.
constexpr float kDepthPerRatio = -500;
// With the camera at its starting depth, the main camera draws from 300 to 700 units ahead.
constexpr float kMainNearOffset = 300;
constexpr float kMainClipSpan = 400;
// A perspective near plane has to stay above zero, and the camera's pull-back distance starts at
// 0.
constexpr float kBgMinNear = 0.3f;
constexpr float kBgClipSpan = 1000;
constexpr float kStartRectGrow = 1.1f;
constexpr float kRectGrow = 1.5f;

} // namespace

std::function<int()> CameraController::playerLevel;

float CameraController::LocalZ() const {
    return trans->localPosition().z;
}

void CameraController::SetLocalZ(float z) {
    Vec3 p = trans->localPosition();
    p.z = z;
    trans->SetLocalPosition(p);
}

void CameraController::Awake() {
    ClaimInstance();
    trans = &transform();
    m_cam = gameObject().GetComponent<Camera>();
    if (trans->childCount() > 0) bg_cam = trans->GetChild(0)->gameObject().GetComponent<Camera>();
    if (!m_cam.alive())
        engine::Log::Error("CameraController on '" + gameObject().name + "' has no camera");
    if (!bg_cam.alive())
        engine::Log::Warning("CameraController on '" + gameObject().name +
                             "': the first child has no background camera");
    // The shake is added to this rest position, so it has to be taken before the first frame step
    // moves the transform.
    startPos = trans->localPosition();

    // Distance along the view from the camera to local z = 0: a camera at z -500 measures its
    // corners at depth 500.
    const float d = -LocalZ();
    leftPos = {0, 0, d};
    rightPos = {static_cast<float>(engine::Screen::width()),
                static_cast<float>(engine::Screen::height()), d};

    if (Camera* cam = m_cam.get()) {
        screenMin = cam->ScreenToWorldPoint(leftPos);
        screenMax = cam->ScreenToWorldPoint(rightPos);
        realCamRect = Rect::MinMaxRect(screenMin.xy(), screenMax.xy());
        // Grows from its minimum corner; the first frame step centres it.
        camRect = realCamRect;
        camRect.SetSize(realCamRect.size() * kStartRectGrow);

        // Targets start equal to the current lens and depth, so no zoom runs until one is asked
        // for.
        defaultOrtho = cam->orthographicSize;
        defaultFOV = targetFOV = cam->fieldOfView;
    }
    targetOrthoSize = defaultOrtho;
    targetZ = defaultZ = LocalZ();
    defaultFogStart = RenderSettings::fogStartDistance;
    defaultFogEnd = RenderSettings::fogEndDistance;
}

void CameraController::Start() {
    // Takes over a lens size set between Awake and Start, which the first frame step would
    // otherwise zoom away from.
    if (Camera* cam = m_cam.get()) targetOrthoSize = cam->orthographicSize;
}

void CameraController::OnDestroy() {
    ReleaseInstance();
}

void CameraController::LateUpdate() {
    // Lets the ratio be worked out afresh after this frame step, even when there is no camera to
    // move.
    updateCamViewDiff = true;
    if (!m_cam.alive()) return;
    const float dt = engine::Time::deltaTime();
    UpdateShake(dt);
    UpdateZoom(dt);
    // Comes last so that the rectangles follow both the shake and any movement of the parent in
    // this frame.
    CentreRects();
}

void CameraController::UpdateShake(float dt) {
    Vec3 p = trans->localPosition();
    // The magnitude is cleared only on a step that finds the timer already run out, so the last
    // shaken frame keeps its offset until the next one.
    if (currentShakeTimer > 0) {
        currentShakeTimer -= dt;
        const Vec2 r = engine::Random::insideUnitCircle();
        offset = Vec3{r.x, r.y, 0} * shakeMagnitude;
    } else {
        offset = {};
        shakeMagnitude = 0;
    }
    // Built from the rest position and not from the current one, so random offsets never add up to
    // a drift.
    const float x = startPos.x + offset.x, y = startPos.y + offset.y;
    // At rest nothing changes; leave the transform's change stamp alone then.
    if (p.x == x && p.y == y) return;
    p.x = x;
    p.y = y;
    trans->SetLocalPosition(p);
}

void CameraController::UpdateZoom(float dt) {
    Camera& cam = *m_cam;
    Camera* bg = bg_cam.get();
    if (moveCam) {
        const float z = LocalZ();
        if (z == targetZ) return;
        // The speed is read again each step, so a level gained during the move changes its pace.
        const int level = playerLevel ? playerLevel() : 0;
        const float speed = camMoveSpeed.Evaluate(static_cast<float>(level));
        const float nz = engine::Mathf::MoveTowards(z, targetZ, speed * dt);
        SetLocalZ(nz);
        // How far the camera has backed away from its start. From -500 to -600 this is 100, which
        // puts the main clip planes at 400 and 800 and pushes the fog 100 further out, so the
        // world keeps its place between them.
        const float g = defaultZ - nz;
        cam.nearClipPlane = g + kMainNearOffset;
        cam.farClipPlane = cam.nearClipPlane + kMainClipSpan;
        if (bg) {
            bg->nearClipPlane = std::max(kBgMinNear, g);
            bg->farClipPlane = bg->nearClipPlane + kBgClipSpan;
        }
        RenderSettings::fogStartDistance = defaultFogStart + g;
        RenderSettings::fogEndDistance = defaultFogEnd + g;
        // The corners must be projected at the new depth before the rectangles are measured, or
        // the view would come out at its old size.
        leftPos.z = rightPos.z = -nz;
        RecomputeRects();
        return;
    }
    bool zoomed = false;
    if (cam.orthographicSize != targetOrthoSize) {
        cam.orthographicSize =
            engine::Mathf::MoveTowards(cam.orthographicSize, targetOrthoSize, camZoomSpeed * dt);
        if (bg) bg->orthographicSize = cam.orthographicSize;
        zoomed = true;
    }
    if (cam.fieldOfView != targetFOV) {
        cam.fieldOfView = engine::Mathf::MoveTowards(cam.fieldOfView, targetFOV,
                                                     camZoomSpeed * kFovPerOrtho * dt);
        if (bg) bg->fieldOfView = cam.fieldOfView;
        zoomed = true;
    }
    // Both lenses usually move together; the view is measured once, after both.
    if (zoomed) RecomputeRects();
}

void CameraController::RecomputeRects() {
    const Camera* cam = m_cam.get();
    if (!cam) return;
    screenMin = cam->ScreenToWorldPoint(leftPos);
    screenMax = cam->ScreenToWorldPoint(rightPos);
    realCamRect = Rect::MinMaxRect(screenMin.xy(), screenMax.xy());
    camRect = realCamRect;
    // A 20 by 10 view gives a 30 by 15 rectangle. Resizing keeps the minimum corner, so the centre
    // is set afterwards to leave 5 units spare at each side and 2.5 above and below.
    camRect.SetSize(realCamRect.size() * kRectGrow);
    camRect.SetCenter(realCamRect.center());
}

// Moves the rectangles without measuring them again. The caller must have checked that the camera
// is alive.
void CameraController::CentreRects() {
    const Vec3 p = m_cam->transform().position();
    camRect.SetCenter(p.xy());
    realCamRect.SetCenter(p.xy());
}

// Time and strength merge separately: a shake of 0.2 at strength 3, started with 0.5 left at
// strength 1, gives 0.5 at strength 3.
void CameraController::StartScreenShake(float time, float shakeMag) {
    currentShakeTimer = std::max(currentShakeTimer, time);
    shakeMagnitude = std::max(shakeMagnitude, shakeMag);
}

void CameraController::SetTargetOrtho(float size) {
    targetOrthoSize = size;
    targetFOV = size / 5;
    // Read after both lens targets are stored, since the ratio is taken from them. A ratio of 1.2
    // gives a depth of -600.
    targetZ = GetCameraViewDiff() * kDepthPerRatio;
}

void CameraController::SetCurrentOrtho(float size) {
    // Drops the cached ratio so that a target set earlier in the same frame counts in the jump.
    updateCamViewDiff = true;
    Camera* cam = m_cam.get();
    if (!cam) return;
    Camera* bg = bg_cam.get();
    if (moveCam) {
        // The ratio comes from the target size as last set, not from `size`.
        targetZ = GetCameraViewDiff() * kDepthPerRatio;
        const float g = defaultZ - targetZ;
        // The floor matters when the target is nearer than the start: a g of -50 still gives 300,
        // not 250.
        cam->nearClipPlane = std::max(kMainNearOffset, g + kMainNearOffset);
        cam->farClipPlane = cam->nearClipPlane + kMainClipSpan;
        if (bg) {
            bg->nearClipPlane = std::max(kBgMinNear, g);
            bg->farClipPlane = bg->nearClipPlane + kBgClipSpan;
        }
        RenderSettings::fogStartDistance = defaultFogStart;
        RenderSettings::fogEndDistance = defaultFogEnd;
        SetLocalZ(targetZ);
        leftPos.z = rightPos.z = -targetZ;
    } else {
        // The stored targets stay as they are, so later frame steps move the lens from this size
        // toward them.
        cam->orthographicSize = size;
        cam->fieldOfView = size / 5;
        if (bg) {
            bg->orthographicSize = cam->orthographicSize;
            bg->fieldOfView = cam->fieldOfView;
        }
    }
    RecomputeRects();
}

float CameraController::GetCameraViewDiff() {
    if (updateCamViewDiff) {
        const Camera* cam = m_cam.get();
        const bool ortho = cam && cam->orthographic;
        // Uses the target and not the lens as it stands, so the ratio jumps at once while the view
        // is still zooming: a target of 6 against a default of 5 gives 1.2.
        camViewDiffCache = ortho ? targetOrthoSize / defaultOrtho : targetFOV / defaultFOV;
        updateCamViewDiff = false;
    }
    return camViewDiffCache;
}

Camera* CameraController::GetCamera() const {
    return m_cam.get();
}

bool CameraController::CheckPointInCamera(Vec2 point) const {
    return camRect.Contains(point);
}

bool CameraController::CheckPointInRealCamera(Vec2 point) const {
    return realCamRect.Contains(point);
}

bool CameraController::CheckBoundsInCamera(const Rect& bounds) const {
    return bounds.Overlaps(camRect);
}

bool CameraController::CheckBoundsInRealCamera(const Rect& bounds) const {
    return bounds.Overlaps(realCamRect);
}

bool CameraController::CheckRadiusInCamera(Vec2 centrePoint, Vec2 centreDir,
                                           float radiusSqr) const {
    // centreDir is a fraction of the enlarged view's size: (0.5, 0) is the middle of its right
    // edge, and (1, 0) lies a full width from the centre.
    const Vec2 ref = camRect.center() + Vec2::Scale(centreDir, camRect.size());
    return (centrePoint - ref).SqrLength() < radiusSqr;
}

Vec3 CameraController::GetWorldPos(Vec2 screenPos) const {
    const Camera* cam = m_cam.get();
    if (!cam) return {};
    // Uses the present depth, so the result stays on the world plane while the camera moves back.
    // Without a camera the answer is the origin.
    return cam->ScreenToWorldPoint({screenPos.x, screenPos.y, -LocalZ()});
}

void CameraController::ToggleBlur(bool status) {
    if (Camera* bg = bg_cam.get()) bg->blur = status;
}

void CameraController::ToggleBGSecondLayerRendering(bool status) {
    Camera* bg = bg_cam.get();
    if (!bg) return;
    const uint32_t bit = engine::Layers::Bit(engine::Layers::NameToLayer("BG2"));
    // Changes the one layer's bit and keeps the rest of the mask.
    bg->cullingMask = status ? (bg->cullingMask | bit) : (bg->cullingMask & ~bit);
}

} // namespace game
