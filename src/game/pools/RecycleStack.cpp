/*
 * Reuses idle objects, newest first. Both Recycle overloads end in one push onto Pool, and the
 * RetrieveOrCreate overloads pop from it or create a copy. Those with a parent and no position do
 * their own retrieval because they attach reused objects by local placement, while the others use
 * recycle::Retrieve, which keeps world placement.
 */
#include "game/pools/RecycleStack.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/pools/RecycleSupport.h"

namespace game {

void RecycleStack::Recycle(engine::GameObject* obj) {
    Recycle(engine::Ref<engine::GameObject>(obj));
}

void RecycleStack::Recycle(const engine::Ref<engine::GameObject>& obj) {
    if (!obj.alive()) {
        engine::Log::Warning("Trying to recycle a null object");
        return;
    }
    // Nothing looks for duplicates, so an object may be recycled only once per retrieval; a second
    // entry could hand it out twice.
    obj->SetActive(false);
    Pool.push_back(obj);
}

engine::GameObject* RecycleStack::RetrieveOrCreate(const engine::Template& tpl) {
    return recycle::Retrieve(Pool, recycle::TakeLiveBack, tpl, std::nullopt, nullptr);
}

engine::GameObject* RecycleStack::RetrieveOrCreate(const engine::Template& tpl,
                                                   engine::GameObject* parent) {
    engine::Scene& scene = *engine::Scene::Current();
    // Tested before taking, since an empty stack and one with only dead entries place their copies
    // differently.
    if (Pool.empty()) return recycle::CreateCopy(tpl, std::nullopt, parent);
    engine::GameObject* obj = recycle::TakeLiveBack(Pool);
    if (!obj) obj = scene.Instantiate(tpl, parent);
    return recycle::Place(obj, std::nullopt, parent, false);
}

engine::GameObject* RecycleStack::RetrieveOrCreate(const engine::Template& tpl,
                                                   engine::GameObject* parent, bool _worldSpace) {
    engine::Scene& scene = *engine::Scene::Current();
    // _worldSpace matters to new copies only. This copy is returned as created, while one made
    // after dead entries is switched on below.
    if (Pool.empty()) return scene.Instantiate(tpl, parent, _worldSpace);
    engine::GameObject* obj = recycle::TakeLiveBack(Pool);
    if (!obj) {
        obj = scene.Instantiate(tpl, parent, _worldSpace);
        obj->SetActive(true);
        return obj;
    }
    return recycle::Place(obj, std::nullopt, parent, false);
}

engine::GameObject* RecycleStack::RetrieveOrCreate(const engine::Template& tpl,
                                                   engine::Vec3 worldPos,
                                                   engine::GameObject* parent) {
    return recycle::Retrieve(Pool, recycle::TakeLiveBack, tpl, worldPos, parent);
}

engine::GameObject* RecycleStack::ForceCreate(const engine::Template& tpl,
                                              engine::GameObject* parent) {
    return engine::Scene::Current()->Instantiate(tpl, parent);
}

void RecycleStack::Empty() {
    recycle::DestroyAll(Pool);
}

} // namespace game
