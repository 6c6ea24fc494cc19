#pragma once
// Assembles the one scene from designer data: the managers, the camera rig, input and the
// interface canvas.
#include <functional>
#include <optional>
#include <string_view>
#include <string>

#include "content/AdsBuilder.h"
#include "content/ArtData.h"
#include "content/CharacterData.h"
#include "content/EffectsBuilder.h"
#include "content/ScreensData.h"
#include "content/SettingsData.h"
#include "content/TankData.h"
#include "content/TutorialData.h"

namespace content {
struct RoundData;
}

namespace engine {
class Scene;
}

namespace content {

// The interface files: the screens with the art library whose sprites they show, and the
// effects.
struct InterfaceData {
    ArtLibrary art;
    ScreensData screens;
    EffectsData effects;
    // The first-time tutorial (tutorial.json); read with the screens, whose controls it names.
    std::optional<TutorialData> tutorial;
    AdsData ads;
    RosterData roster;
    CharacterScreensData characters;
    // The fish tank behind the menus (LoadTank; none: no tank is built).
    std::optional<TankData> tank;
};

// Reads and checks the translation table, screens.json, effects.json, ads.json (with its product
// table), roster.json and characters.json against `art`, or against art.json read here when none is
// given. The roster falls back to `player`'s character when there is no roster file; `hasAudioItem`
// checks its voices. Nothing, with a one-line `error`, on bad data.
std::optional<InterfaceData>
LoadInterface(std::string& error, const ArtLibrary* art = nullptr,
              const PlayerData* player = nullptr,
              const std::function<bool(std::string_view)>& hasAudioItem = {});

// Builds everything inside one load, so every creation step can find the objects it needs.
// Returns false with a one-line `error` when the data cannot make a scene. With round data
// the world of a round is built too (the player fish, creatures, kits, backgrounds, water);
// while no main menu is built, the first round starts on the first frame. Without `ui` the
// interface files are read here.
bool BuildScene(engine::Scene& scene, const SettingsData& data, std::string& error,
                const RoundData* round = nullptr, const InterfaceData* ui = nullptr);

} // namespace content
