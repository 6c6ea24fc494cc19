#include "game/core/SettingsContainer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneContext.h"

namespace game {
namespace {
// The scene's published record.
struct Published {
    std::shared_ptr<const GlobalSettings> settings;
};
std::shared_ptr<const GlobalSettings>& Settings() {
    if (engine::SceneContext* c = engine::CurrentContext()) return c->Data<Published>().settings;
    static std::shared_ptr<const GlobalSettings> none; // between scenes
    none.reset();
    return none;
}
} // namespace

const GlobalSettings* SettingsContainer::Get() {
    return Settings().get();
}

void SettingsContainer::Awake() {
    if (!settings) {
        // Readers see no record rather than a stale one, and each falls back to its default.
        engine::Log::Error("SettingsContainer on '" + gameObject().name +
                           "' has no settings asset");
    } else if (Settings() && Settings() != settings) {
        engine::Log::Warning("A second SettingsContainer replaces the published settings");
    }
    Settings() = settings;
}

} // namespace game
