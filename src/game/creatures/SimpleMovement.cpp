/*
 * Moves a swimmer around startPos and turns its art by the step just made. SwimPath supplies the
 * offset, which PathPoint combines with swimDirection before startPos is added, so Start must have
 * recorded startPos before updates run.
 */
#include "game/creatures/SimpleMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/camera/CameraController.h"
#include "game/creatures/SwimPath.h"

namespace game {
namespace {
using SwimPath::FacesLeft;
using SwimPath::Heading;
using SwimPath::PathPoint;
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
    // Out of view, or without a camera, nothing advances: timer stays put and the path resumes
    // where it stopped.
    if (!cam || !cam->CheckPointInCamera(m_transform->position().xy())) return;

    offset = SwimPath::Advance(swimCurve, swimSpeed, swimRange, dt, timer, timerDir);
    const engine::Vec3 local = startPos + PathPoint(swimDirection, offset);
    m_transform->SetLocalPosition(local);

    lastMoveDir = local - lastPos;
    // A zero step has no direction to normalise, so the last facing stays.
    if (lastMoveDir == engine::Vec3{}) return;
    lastMoveDir = lastMoveDir.Normalized();
    const float b = Heading(lastMoveDir);
    // Turning the art to a left heading puts it upside down and a negative y scale rights it; fabs
    // keeps repeated frames from flipping the sign back.
    scale.y = FacesLeft(b) ? -std::fabs(scale.y) : std::fabs(scale.y);
    m_transform->SetLocalEulerAngles({0, 0, b});
    m_transform->SetLocalScale(scale);
    lastPos = local;
}

void SimpleMovement::Restart() {
    ResetRotation();
}

void SimpleMovement::ResetRotation() {
    // For a heading of 0 on the way back, 0 - 180 = -180 and floor(-0.5) = -1 adds 360, giving
    // 180.
    float a = Heading(swimDirection);
    // Swimming back along the path faces the other way; wrapped again so a mover turned
    // around keeps its art upright.
    if (timerDir <= 0) a = a - 180 - 360.0f * std::floor((a - 180) / 360.0f);
    scale.y = FacesLeft(a) ? -std::fabs(scale.y) : std::fabs(scale.y);
    transform().SetLocalEulerAngles({0, 0, a});
    transform().SetLocalScale(scale);
}

} // namespace game
