#include "game/pools/ObjectPool.h"

#include <memory>
#include <unordered_map>

#include "engine/core/StaticReset.h"
#include "game/pools/RecycleStack.h"

namespace game {
namespace {

struct TemplateStack {
    engine::TemplatePtr tpl; // keeps the key's template alive
    std::unique_ptr<RecycleStack> stack;
};

struct PoolState {
    std::unordered_map<uint64_t, TemplateStack> objs;     // by template identity
    std::unordered_map<uint64_t, RecycleStack*> activeObjects; // by object identity
};

PoolState& S() {
    static PoolState s;
    return s;
}

const bool g_reset = engine::StaticReset::Register([] {
    S().objs.clear();
    S().activeObjects.clear();
});

RecycleStack& StackFor(const engine::TemplatePtr& tpl) {
    auto& slot = S().objs[tpl->Id()];
    if (!slot.stack) {
        slot.tpl = tpl;
        slot.stack = std::make_unique<RecycleStack>();
    }
    return *slot.stack;
}

engine::GameObject* Hand(RecycleStack& stack, engine::GameObject* obj) {
    auto [it, inserted] = S().activeObjects.emplace(obj->InstanceId(), &stack);
    FF_ASSERT(inserted, "ObjectPool handed out an object that is already out");
    return obj;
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
    S().activeObjects.erase(a); // first, so the deactivation below finds it already returned
    t->second.stack->Recycle(obj);
}

void ObjectPool::Recycle(engine::GameObject* obj) {
    if (!obj) return;
    auto a = S().activeObjects.find(obj->InstanceId());
    if (a == S().activeObjects.end()) return;
    RecycleStack* stack = a->second;
    S().activeObjects.erase(a);
    stack->Recycle(obj);
}

bool ObjectPool::IsHandedOut(const engine::GameObject* obj) {
    return obj && S().activeObjects.count(obj->InstanceId()) > 0;
}

int ObjectPool::StackCount(const engine::TemplatePtr& tpl) {
    auto t = S().objs.find(tpl->Id());
    return t == S().objs.end() ? 0 : t->second.stack->Count();
}

} // namespace game
