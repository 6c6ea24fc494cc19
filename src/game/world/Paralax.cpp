/*
 * Sets x each late update from the starting positions of object and camera, not by adding up frame
 * steps.
 */
#include "game/world/Paralax.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void Paralax::Start() {
    if (!cam.alive()) cam = engine::Camera::main();
    startPos = transform().position();
    if (engine::Camera* c = cam.get()) camStart = c->transform().position();
}

void Paralax::LateUpdate() {
    engine::Camera* c = cam.get();
    if (!c) return;
    pos = c->transform().position();
    // With factor -1 and the camera 4 to the right, x is startPos.x + 4.
    transform().SetPosition(
        {startPos.x - (pos.x - camStart.x) * paralaxAmount, startPos.y, startPos.z});
}

} // namespace game
