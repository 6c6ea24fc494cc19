/*
 * Loads the designer data, builds a scene showing the roster, runs it for one frame off screen and
 * saves the picture. The loading order matters: the settings feed the round data, whose art and
 * player parts feed the roster, with the audio items there to check names against. Each step that
 * fails ends the run with a message and its exit code.
 */
#include "app/RosterSheet.h"

#include "app/WindowFrontend.h"
#include "content/AudioData.h"
#include "content/CharacterData.h"
#include "content/RosterSheetBuilder.h"
#include "content/RoundData.h"
#include "content/SettingsData.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/storage/Resources.h"

namespace app {

int RunRosterSheet(const std::string& path, const std::string& assetsDir, const SessionPaths& paths,
                   std::ostream& err) {
    // The root must be set before the loaders below read from it.
    engine::Resources::SetRoot(assetsDir.empty() ? paths.defaultAssets : assetsDir);
    auto refuse = [&err](const std::string& why, int code) {
        err << "finfeast: " << why << '\n';
        return code;
    };
    std::string error;
    auto settings = content::LoadSettings(error);
    if (!settings) return refuse(error, 2);
    auto audio = content::LoadAudio(error);
    if (!audio) return refuse(error, 2);
    auto round = content::LoadRound(*settings, error);
    if (!round) return refuse(error, 2);
    auto hasAudioItem = [&audio](std::string_view name) {
        for (const auto& item : audio->items)
            if (item.name == name) return true;
        return false;
    };
    auto roster = content::LoadRoster(round->art, round->player, hasAudioItem, error);
    if (!roster) return refuse(error, 2);

    const engine::Vec2 size = content::RosterSheetSize(*roster);
    // The sheet's size depends on the roster, so the screen is sized only now, before the
    // off-screen target opens.
    engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    WindowFrontend frontend;
    if (!frontend.OpenOffscreen(error)) return refuse(error, 1);
    // The inner block destroys the scene before the frontend closes. A failed save therefore only
    // sets the code, and Close still runs.
    int code = 0;
    {
        engine::Scene scene;
        scene.BeginLoad();
        content::BuildRosterSheet(scene, *roster);
        scene.EndLoad();
        scene.Step(1.0f / 60.0f);
        if (!frontend.SaveScreenshot(path, error)) code = refuse("roster-sheet: " + error, 1);
    }
    frontend.Close();
    return code;
}

} // namespace app
