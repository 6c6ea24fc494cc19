/*
 * Hands out the scene's previewed skin index by reference; without a scene, each call resets the
 * fallback to -1.
 */
#include "game/tank/TankSkinPreview.h"

#include "engine/core/SceneContext.h"

namespace game {

int& TankSkinPreview::skinBeingPreviewed() {
    if (engine::SceneContext* c = engine::CurrentContext()) return c->Data<TankSkinPreview>().index;
    static int none;
    none = -1;
    return none;
}

} // namespace game
