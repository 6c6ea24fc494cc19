#pragma once
// The start-up order every run follows, the desktop's and the browser's: the designer files
// first, each checked (a bad one stops the game before the store is opened), then, once the
// store, the host and the device are up, the sounds and the scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/AudioData.h"
#include "content/RoundData.h"
#include "content/SceneBuilder.h"
#include "content/SettingsData.h"

namespace engine {
class Scene;
}

namespace app {

// Everything the designer files say. Kept in place for the run: the interface and the tank
// point into the round's and the interface's own data.
struct DesignerData {
    std::optional<content::SettingsData> settings;
    std::optional<content::AudioData> audio;
    std::unique_ptr<content::RoundData> round;
    std::optional<content::InterfaceData> ui;
};

// Reads the settings, the sounds, the round, the screens and effects (their sounds checked
// against the sound items) and the tank into `data`. False with the first one-line error.
bool LoadDesignerData(DesignerData& data, std::string& error);

// Registers the sounds, hands them to the device (`attachSound`, which may keep or synthesise
// them) and builds the scene. False with a one-line error.
bool BuildGameScene(engine::Scene& scene, const DesignerData& data,
                    const std::function<void(const content::AudioData&)>& attachSound,
                    std::string& error);

} // namespace app
