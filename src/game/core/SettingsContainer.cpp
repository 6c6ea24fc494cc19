#include "game/core/SettingsContainer.h"

#include "engine/core/StaticReset.h"

namespace game {
namespace {
std::shared_ptr<const GlobalSettings> g_settings;
const bool g_reset = engine::StaticReset::Register([] { g_settings.reset(); });
} // namespace

const GlobalSettings* SettingsContainer::Get() { return g_settings.get(); }

void SettingsContainer::Awake() { g_settings = settings; }

} // namespace game
