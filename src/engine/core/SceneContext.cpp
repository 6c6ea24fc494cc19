/*
 * Keeps the slot counter in one shared place and the Scene include out of the context's header.
 */
#include "engine/core/SceneContext.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

size_t SceneContext::NextSlot() {
    // Atomic, so types first used on different threads still get different slots.
    static std::atomic<size_t> next{0};
    return next++;
}

void SceneContext::RefuseSecond() {
    Log::Error("Singleton Instance trying to be set multiple times");
}

SceneContext* CurrentContext() {
    Scene* s = Scene::Current();
    return s ? &s->Context() : nullptr;
}

} // namespace engine
