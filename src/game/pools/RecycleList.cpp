#include "game/pools/RecycleList.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "game/pools/RecycleSupport.h"
#include "game/util/TideUtils.h"

namespace game {

void RecycleList::Recycle(engine::GameObject* obj) {
    FF_ASSERT(obj, "RecycleList::Recycle of a null object");
    obj->SetActive(false);
    if (std::find(Pool.begin(), Pool.end(), engine::Ref<engine::GameObject>(obj)) == Pool.end())
        Pool.emplace_back(obj);
}

engine::GameObject* RecycleList::Retrieve(const engine::Template& tpl,
                                          std::optional<engine::Vec3> pos,
                                          engine::GameObject* parent, bool random, bool* created) {
    if (created) *created = false;
    if (Pool.empty()) {
        if (created) *created = true;
        return recycle::CreateCopy(tpl, pos, parent);
    }
    engine::GameObject* found = nullptr;
    if (random) {
        // Each draw takes its entry out, so a dead one is never drawn twice.
        while (!found && !Pool.empty()) {
            const auto i = static_cast<size_t>(engine::Random::Range(0, Count()));
            found = TideUtils::GetAndRemove(Pool, i).get();
        }
    } else {
        found = recycle::TakeLiveBack(Pool);
    }
    if (!found) {
        if (created) *created = true;
        found = recycle::CreateCopy(tpl, pos, parent);
    }
    return recycle::Place(found, pos, parent, true);
}

engine::GameObject* RecycleList::RetrieveOrCreate(const engine::Template& tpl,
                                                  engine::GameObject* parent) {
    return Retrieve(tpl, std::nullopt, parent, false, nullptr);
}
engine::GameObject* RecycleList::RetrieveOrCreate(const engine::Template& tpl,
                                                  engine::Vec3 worldPos,
                                                  engine::GameObject* parent) {
    return Retrieve(tpl, worldPos, parent, false, nullptr);
}
engine::GameObject* RecycleList::RetrieveOrCreate(const engine::Template& tpl,
                                                  engine::Vec3 worldPos, bool& createdNewPlatform,
                                                  engine::GameObject* parent) {
    return Retrieve(tpl, worldPos, parent, false, &createdNewPlatform);
}
engine::GameObject* RecycleList::RetrieveOrCreateRandom(const engine::Template& tpl,
                                                        engine::GameObject* parent) {
    return Retrieve(tpl, std::nullopt, parent, true, nullptr);
}
engine::GameObject* RecycleList::RetrieveOrCreateRandom(const engine::Template& tpl,
                                                        engine::Vec3 worldPos) {
    return Retrieve(tpl, worldPos, nullptr, true, nullptr);
}
engine::GameObject* RecycleList::RetrieveOrCreateRandom(const engine::Template& tpl,
                                                        engine::Vec3 worldPos,
                                                        bool& createdNewPlatform,
                                                        engine::GameObject* parent) {
    return Retrieve(tpl, worldPos, parent, true, &createdNewPlatform);
}

engine::GameObject* RecycleList::ForceCreate(const engine::Template& tpl,
                                             engine::GameObject* parent) {
    return engine::Scene::Current()->Instantiate(tpl, parent);
}

void RecycleList::Empty() {
    recycle::DestroyAll(Pool);
}

const engine::Ref<engine::GameObject>& RecycleList::operator[](int index) const {
    FF_ASSERT(index >= 0 && index < Count(), "RecycleList index out of range");
    return Pool[static_cast<size_t>(index)];
}

void RecycleList::RemoveFromPool(engine::GameObject* obj) {
    auto it = std::find(Pool.begin(), Pool.end(), engine::Ref<engine::GameObject>(obj));
    if (it != Pool.end()) Pool.erase(it);
}

void RecycleList::AddUniqueObjectToPool(engine::GameObject* obj) {
    if (std::find(Pool.begin(), Pool.end(), engine::Ref<engine::GameObject>(obj)) == Pool.end())
        Pool.emplace_back(obj);
}

} // namespace game
