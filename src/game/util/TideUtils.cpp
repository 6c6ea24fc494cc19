/*
 * Assigns a layer to an object, then descends into each child, so inactive-looking branches get no
 * special treatment.
 */
#include "game/util/TideUtils.h"

#include "engine/core/GameObject.h"

namespace game::TideUtils {

void ChangeLayersRecursively(engine::GameObject& obj, int layer) {
    obj.layer = layer;
    for (engine::Transform* k : obj.transform().children())
        ChangeLayersRecursively(k->gameObject(), layer);
}

} // namespace game::TideUtils
