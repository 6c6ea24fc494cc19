/*
 * Destroys the whole object in Awake, not just this component.
 */
#include "game/effects/iPhoneXVignette.h"

#include "engine/core/Scene.h"

namespace game {

void iPhoneXVignette::Awake() {
    scene().Destroy(&gameObject());
}

} // namespace game
