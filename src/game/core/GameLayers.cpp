/*
 * Names engine layers from the array: index 0, "Water", becomes layer 1.
 */
#include "game/core/GameLayers.h"

#include "engine/core/Layers.h"

namespace game {

void GameLayers::Register() {
    for (size_t i = 0; i < names.size(); ++i)
        engine::Layers::SetName(static_cast<int>(i) + 1, names[i]);
}

} // namespace game
