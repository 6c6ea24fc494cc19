/*
 * Lends idle objects out in the order they came back, with the shared recycle steps doing the
 * taking, copying and destroying.
 */
#include "game/pools/RecycleQueue.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "game/pools/RecycleSupport.h"

namespace game {

void RecycleQueue::Recycle(engine::GameObject* obj) {
    FF_ASSERT(obj, "RecycleQueue::Recycle of a null object");
    obj->SetActive(false);
    // Added at the back while TakeLiveFront takes from the front: recycle A, then B, and A comes
    // out first.
    Pool.emplace_back(obj);
}

engine::GameObject* RecycleQueue::RetrieveOrCreate(const engine::Template& tpl) {
    return recycle::Retrieve(Pool, recycle::TakeLiveFront, tpl, std::nullopt, nullptr);
}
engine::GameObject* RecycleQueue::RetrieveOrCreate(const engine::Template& tpl,
                                                   engine::Vec3 worldPos) {
    return recycle::Retrieve(Pool, recycle::TakeLiveFront, tpl, worldPos, nullptr);
}
engine::GameObject* RecycleQueue::ForceCreate(const engine::Template& tpl) {
    return engine::Scene::Current()->Instantiate(tpl);
}

void RecycleQueue::Empty() {
    recycle::DestroyAll(Pool);
}

} // namespace game
