#include "game/effects/Instantiator.h"

#include "engine/core/Scene.h"
#include "engine/math/Quat.h"

namespace game {

void Instantiator::Start() {
    if (!arcTemplate) return;
    for (int i = 0; i < kCopies; ++i) {
        engine::GameObject* arc = scene().Instantiate(*arcTemplate, &gameObject());
        engine::Transform& t = arc->transform();
        const float angle = kStepDegrees * static_cast<float>(i);
        // The template's own turn is kept, applied inside the ring's.
        t.SetLocalRotation(engine::Quat::Euler({0, angle, 0}) * t.localRotation());
    }
}

} // namespace game
