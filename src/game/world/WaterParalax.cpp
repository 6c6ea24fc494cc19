/*
 * Places the object afresh from two positions remembered at the start, so rounding errors do not
 * build up over frames.
 */
#include "game/world/WaterParalax.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void WaterParalax::Start() {
    if (!cam.alive()) cam = engine::Camera::main();
    startPos = transform().position();
    if (engine::Camera* c = cam.get()) camStartPos = c->transform().position();
}

void WaterParalax::LateUpdate() {
    engine::Camera* c = cam.get();
    if (!c) return;
    // With a factor of 0.5, a camera 4 units past its start gives an offset of -2.
    offsetPos = engine::Vec3::Scale(camStartPos - c->transform().position(), paralaxDirs);
    transform().SetPosition(startPos + offsetPos);
}

} // namespace game
