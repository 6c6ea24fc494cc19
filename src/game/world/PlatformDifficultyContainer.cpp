/*
 * Creates the default kit on first request and returns that same instance while its reference
 * holds, or null when there is no template.
 */
#include "game/world/PlatformDifficultyContainer.h"

#include "engine/core/Scene.h"
#include "game/world/Kit.h"

namespace game {

Kit* PlatformDifficultyContainer::GetDefaultKit() {
    if (Kit* k = defaultKitInstance.get()) return k;
    if (!defaultKit) return nullptr;
    engine::GameObject* obj = engine::Scene::Current()->Instantiate(*defaultKit);
    Kit* kit = obj->GetComponent<Kit>();
    FF_ASSERT(kit, "a default kit template carries no Kit");
    defaultKitInstance = kit;
    return kit;
}

} // namespace game
