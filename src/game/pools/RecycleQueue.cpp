#include "game/pools/RecycleQueue.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "game/pools/RecycleSupport.h"

namespace game {

void RecycleQueue::Recycle(engine::GameObject* obj) {
    FF_ASSERT(obj, "RecycleQueue::Recycle of a null object");
    obj->SetActive(false);
    Pool.emplace_back(obj);
}

engine::GameObject* RecycleQueue::Retrieve(const engine::Template& tpl,
                                           std::optional<engine::Vec3> pos) {
    if (Pool.empty()) return recycle::CreateCopy(tpl, pos, nullptr);
    engine::GameObject* found = recycle::TakeLiveFront(Pool);
    if (!found) found = recycle::CreateCopy(tpl, pos, nullptr);
    return recycle::Place(found, pos, nullptr, true);
}

engine::GameObject* RecycleQueue::RetrieveOrCreate(const engine::Template& tpl) {
    return Retrieve(tpl, std::nullopt);
}
engine::GameObject* RecycleQueue::RetrieveOrCreate(const engine::Template& tpl,
                                                   engine::Vec3 worldPos) {
    return Retrieve(tpl, worldPos);
}
engine::GameObject* RecycleQueue::ForceCreate(const engine::Template& tpl) {
    return engine::Scene::Current()->Instantiate(tpl);
}

void RecycleQueue::Empty() {
    recycle::DestroyAll(Pool);
}

} // namespace game
