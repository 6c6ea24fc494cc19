#pragma once
// A picture for one language (designer data; nothing reads it at run time).
#include <memory>

#include "engine/ui/Sprite.h"
#include "game/localisation/LocManager.h"

namespace game {

struct LocalisedImage {
    LocManager::Languages language = LocManager::Languages::English;
    std::shared_ptr<const engine::Sprite> sprite;
};

} // namespace game
