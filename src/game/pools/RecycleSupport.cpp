/*
 * Implements the steps the recycle containers share: the takers remove entries until a live object
 * turns up, and CreateCopy and Place give an object its parent and position.
 */
#include "game/pools/RecycleSupport.h"

#include "engine/core/Scene.h"

namespace game::recycle {

engine::GameObject* TakeLiveBack(std::vector<Entry>& pool) {
    while (!pool.empty()) {
        Entry entry = std::move(pool.back());
        pool.pop_back();
        if (entry.alive()) return entry.get();
    }
    return nullptr;
}

engine::GameObject* TakeLiveFront(std::deque<Entry>& pool) {
    while (!pool.empty()) {
        Entry entry = std::move(pool.front());
        pool.pop_front();
        if (entry.alive()) return entry.get();
    }
    return nullptr;
}

engine::GameObject* CreateCopy(const engine::Template& tpl, std::optional<engine::Vec3> worldPos,
                               engine::GameObject* parent) {
    engine::Scene& scene = *engine::Scene::Current();
    engine::GameObject* obj = worldPos ? scene.Instantiate(tpl, *worldPos) : scene.Instantiate(tpl);
    if (parent) obj->transform().SetParent(&parent->transform(), true);
    if (worldPos) obj->transform().SetPosition(*worldPos);
    return obj;
}

engine::GameObject* Place(engine::GameObject* obj, std::optional<engine::Vec3> worldPos,
                          engine::GameObject* parent, bool keepWorld) {
    if (parent) obj->transform().SetParent(&parent->transform(), keepWorld);
    // Position follows the parent, as attaching with keepWorld false can change it: local x 1
    // under an unrotated, unscaled parent at x 5 becomes world x 6.
    if (worldPos) obj->transform().SetPosition(*worldPos);
    // Comes last, so that anything reacting to activation finds the object already placed.
    obj->SetActive(true);
    return obj;
}

} // namespace game::recycle
