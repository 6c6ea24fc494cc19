#pragma once
// Assembles the one scene from designer data: the managers, the camera rig, input and the
// interface canvas.
#include <optional>
#include <string>

#include "content/ArtData.h"
#include "content/EffectsBuilder.h"
#include "content/ScreensData.h"
#include "content/SettingsData.h"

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
};

// Reads and checks screens.json and effects.json (and the translation table their words come
// from) against `art`, or against art.json read here
// when none is given. Nothing, with a one-line `error`, on bad data.
std::optional<InterfaceData> LoadInterface(std::string& error, const ArtLibrary* art = nullptr);

// Builds everything inside one load, so every creation step can find the objects it needs.
// Returns false with a one-line `error` when the data cannot make a scene. With round data
// the world of a round is built too (the player fish, creatures, kits, backgrounds, water);
// while no main menu is built, the first round starts on the first frame. Without `ui` the
// interface files are read here.
bool BuildScene(engine::Scene& scene, const SettingsData& data, std::string& error,
                const RoundData* round = nullptr, const InterfaceData* ui = nullptr);

} // namespace content
