#pragma once
// Designer record of one difficulty: its ordinary kits and the kit put under the player when
// a grid is started.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class Kit;

struct PlatformDifficultyContainer {
    int spawnLevel = 0;
    std::vector<engine::TemplatePtr> levelKits;
    engine::TemplatePtr defaultKit;
    engine::Ref<Kit> defaultKitInstance;

    // The one copy of defaultKit, made on first use and reused ever after; null when the
    // container has no default kit template.
    Kit* GetDefaultKit();
};

} // namespace game
