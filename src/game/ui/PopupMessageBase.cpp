#include "game/ui/PopupMessageBase.h"

#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

namespace game {
namespace {
engine::Ref<PopupMessageBase> g_window;
const bool g_reset = engine::StaticReset::Register([] { g_window.reset(); });
} // namespace

PopupMessageBase* PopupMessageBase::Window() { return g_window.get(); }

void PopupMessageBase::SetWindow(PopupMessageBase* window) { g_window = window; }

} // namespace game
