#include "game/pools/ObjectPool.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneContext.h"
#include "game/pools/RecycleStack.h"

namespace game {
namespace {

struct TemplateStack {
    engine::TemplatePtr tpl; // keeps the key's template alive
    std::unique_ptr<RecycleStack> stack;
};

using ActiveMap = std::unordered_map<uint64_t, RecycleStack*>; // by object identity

struct PoolState {
    std::unordered_map<uint64_t, TemplateStack> objs; // by template identity
    ActiveMap activeObjects;
    // Nodes of returned objects, reused for the next hand-out: coins and mines come and go
    // every few frames, and a round must not allocate once the pools are warm.
    std::vector<ActiveMap::node_type> spareNodes;
};

// The scene's pools, made on first use and gone with the scene.
PoolState& S() {
    if (engine::SceneContext* c = engine::CurrentContext()) return c->Data<PoolState>();
    static PoolState none; // no scene: nothing is pooled for long
    return none;
}

RecycleStack& StackFor(const engine::TemplatePtr& tpl) {
    auto& slot = S().objs[tpl->Id()];
    if (!slot.stack) {
        slot.tpl = tpl;
        slot.stack = std::make_unique<RecycleStack>();
    }
    return *slot.stack;
}

engine::GameObject* Hand(RecycleStack& stack, engine::GameObject* obj) {
    PoolState& s = S();
    bool inserted;
    if (s.spareNodes.empty()) {
        inserted = s.activeObjects.emplace(obj->InstanceId(), &stack).second;
    } else {
        ActiveMap::node_type node = std::move(s.spareNodes.back());
        s.spareNodes.pop_back();
        node.key() = obj->InstanceId();
        node.mapped() = &stack;
        inserted = s.activeObjects.insert(std::move(node)).inserted;
    }
    FF_ASSERT(inserted, "ObjectPool handed out an object that is already out");
    return obj;
}

// Takes the object out of activeObjects, keeping its node for the next hand-out.
RecycleStack* TakeOut(ActiveMap::iterator it) {
    RecycleStack* stack = it->second;
    S().spareNodes.push_back(S().activeObjects.extract(it));
    return stack;
}

} // namespace

engine::GameObject* ObjectPool::GetObj(const engine::TemplatePtr& tpl) {
    RecycleStack& stack = StackFor(tpl);
    return Hand(stack, stack.RetrieveOrCreate(*tpl));
}

engine::GameObject* ObjectPool::GetObj(const engine::TemplatePtr& tpl, engine::Vec3 pos) {
    RecycleStack& stack = StackFor(tpl);
    return Hand(stack, stack.RetrieveOrCreate(*tpl, pos));
}

void ObjectPool::Recycle(const engine::TemplatePtr& tpl, engine::GameObject* obj) {
    if (!tpl || !obj) return;
    auto t = S().objs.find(tpl->Id());
    auto a = S().activeObjects.find(obj->InstanceId());
    if (t == S().objs.end() || a == S().activeObjects.end()) return;
    TakeOut(a); // first, so the deactivation below finds it already returned
    t->second.stack->Recycle(obj);
}

void ObjectPool::Recycle(engine::GameObject* obj) {
    if (!obj) return;
    auto a = S().activeObjects.find(obj->InstanceId());
    if (a == S().activeObjects.end()) return;
    TakeOut(a)->Recycle(obj);
}

void ObjectPool::Prewarm(const engine::TemplatePtr& tpl, int count) {
    if (!tpl || count <= 0) return;
    // All out at once: the idle copies come out first and only the missing ones are made.
    std::vector<engine::GameObject*> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(GetObj(tpl));
    for (engine::GameObject* obj : out)
        Recycle(tpl, obj);
}

bool ObjectPool::IsHandedOut(const engine::GameObject* obj) {
    return obj && S().activeObjects.count(obj->InstanceId()) > 0;
}

int ObjectPool::StackCount(const engine::TemplatePtr& tpl) {
    auto t = S().objs.find(tpl->Id());
    return t == S().objs.end() ? 0 : t->second.stack->Count();
}

} // namespace game
