#include "game/creatures/SimpleMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/camera/CameraController.h"

namespace game {
namespace {
constexpr float kRadToDeg = 57.29578f;

// Degrees of a direction in the plane, in [0, 360).
float Heading(engine::Vec3 dir) {
    float a = std::atan2(dir.y, dir.x) * kRadToDeg;
    return a - 360.0f * std::floor(a / 360.0f);
}

bool FacesLeft(float a) {
    return 90 < a && a < 270;
}

// The path offset (0, sideways, along) turned so that "along" runs down the swim direction
// and "sideways" is world up made perpendicular to it.
engine::Vec3 PathPoint(engine::Vec3 direction, engine::Vec3 off) {
    const engine::Vec3 forward = direction.Normalized();
    engine::Vec3 up = engine::Vec3{0, 1, 0} - forward * engine::Vec3::Dot({0, 1, 0}, forward);
    if (up.SqrLength() < 1e-10f) up = engine::Vec3::Cross(forward, {1, 0, 0});
    up = up.Normalized();
    const engine::Vec3 right = engine::Vec3::Cross(up, forward);
    return right * off.x + up * off.y + forward * off.z;
}
} // namespace

void SimpleMovement::Awake() {
    Entity::Awake();
    scale = transform().localScale();
}

void SimpleMovement::Start() {
    scale = transform().localScale();
    startPos = transform().localPosition();
}

void SimpleMovement::EntityUpdate(float dt) {
    CameraController* cam = CameraController::instance();
    if (!cam || !cam->CheckPointInCamera(m_transform->position().xy())) return;

    timer += timerDir * dt;
    offset = {0, swimCurve.Evaluate(timer), swimSpeed * timer};
    const engine::Vec3 local = startPos + PathPoint(swimDirection, offset);
    m_transform->SetLocalPosition(local);
    if (timer * swimSpeed > swimRange && timerDir == 1)
        timerDir = -1;
    else if (timer * swimSpeed < -swimRange && timerDir == -1)
        timerDir = 1;

    lastMoveDir = local - lastPos;
    if (lastMoveDir == engine::Vec3{}) return;
    lastMoveDir = lastMoveDir.Normalized();
    const float b = Heading(lastMoveDir);
    scale.y = FacesLeft(b) ? -std::fabs(scale.y) : std::fabs(scale.y);
    m_transform->SetLocalEulerAngles({0, 0, b});
    m_transform->SetLocalScale(scale);
    lastPos = local;
}

void SimpleMovement::Restart() {
    ResetRotation();
}

void SimpleMovement::ResetRotation() {
    float a = Heading(swimDirection);
    // Swimming back along the path faces the other way; wrapped again so a mover turned
    // around keeps its art upright.
    if (timerDir <= 0) a = a - 180 - 360.0f * std::floor((a - 180) / 360.0f);
    scale.y = FacesLeft(a) ? -std::fabs(scale.y) : std::fabs(scale.y);
    transform().SetLocalEulerAngles({0, 0, a});
    transform().SetLocalScale(scale);
}

} // namespace game
