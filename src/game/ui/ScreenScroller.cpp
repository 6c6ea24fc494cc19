#include "game/ui/ScreenScroller.h"

#include "engine/core/StaticReset.h"

namespace game {
namespace {

ScreenScroller* g_instance = nullptr;

const bool g_reset = engine::StaticReset::Register([] { g_instance = nullptr; });

} // namespace

ScreenScroller* ScreenScroller::Instance() {
    return g_instance;
}

void ScreenScroller::Awake() {
    if (!g_instance) g_instance = this;
    targetMinPosX = 0;
}

void ScreenScroller::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

} // namespace game
