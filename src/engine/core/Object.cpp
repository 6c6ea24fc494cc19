/*
 * Numbers objects upwards from 1 and marks their life tokens dead on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : life(std::make_shared<LifeToken>()), instanceId(g_nextId++) {}

Object::~Object() {
    life->alive = false;
}

} // namespace engine
