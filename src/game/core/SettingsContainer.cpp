#include "game/core/SettingsContainer.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace game {
namespace {
std::shared_ptr<const GlobalSettings> g_settings;
const bool g_reset = engine::StaticReset::Register([] { g_settings.reset(); });
} // namespace

const GlobalSettings* SettingsContainer::Get() {
    return g_settings.get();
}

void SettingsContainer::Awake() {
    if (!settings) {
        // Readers see no record rather than a stale one, and each falls back to its default.
        engine::Log::Error("SettingsContainer on '" + gameObject().name +
                           "' has no settings asset");
    } else if (g_settings && g_settings != settings) {
        engine::Log::Warning("A second SettingsContainer replaces the published settings");
    }
    g_settings = settings;
}

} // namespace game
