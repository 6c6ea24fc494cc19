/*
 * Sends both the random starting turn and the steady spin through Turn, which composes a small
 * rotation onto the current one.
 */
#include "game/effects/Rotator.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace game {

void Rotator::Start() {
    if (randomOffset) Turn(vector * static_cast<float>(engine::Random::Range(0, 360)));
}

void Rotator::Update() {
    Turn(vector * (speed * engine::Time::deltaTime()));
}

void Rotator::Turn(engine::Vec3 eulerDelta) {
    engine::Transform& t = transform();
    const engine::Quat delta = engine::Quat::Euler(eulerDelta);
    // The order of the product picks the axes: delta on the right turns about the local axes, on
    // the left about the world's.
    if (space == Space::Self)
        t.SetLocalRotation(t.localRotation() * delta);
    else
        t.SetRotation(delta * t.rotation());
}

} // namespace game
