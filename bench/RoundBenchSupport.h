#pragma once
// What the round benchmarks share: the shipped designer data, read once, and a fresh scene
// built from it the way the game builds its own (seed 7, a phone-sized screen, no save).
#include <memory>
#include <optional>
#include <string>

#include "app/StartUp.h"
#include "content/AudioData.h"
#include "content/RoundData.h"
#include "content/SceneBuilder.h"
#include "content/SettingsData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"

namespace roundbench {

// The game's own holder; the benchmarks fill it without the tank (LoadShipped).
using DesignerData = app::DesignerData;

// False with `error` set when a shipped file does not load.
inline bool LoadShipped(DesignerData& d, std::string& error) {
    engine::Resources::SetRoot(FINFEAST_BENCH_ASSETS);
    engine::Log::SetEnabled(false);
    d.settings = content::LoadSettings(error);
    d.audio = content::LoadAudio(error);
    d.round = d.settings ? content::LoadRound(*d.settings, error) : nullptr;
    if (d.round) d.ui = content::LoadInterface(error, &d.round->art, &d.round->player);
    return d.settings && d.audio && d.round && d.ui;
}

inline void BuildScene(engine::Scene& scene, DesignerData& d) {
    std::string error;
    // No sound device: the sounds are registered, never synthesised.
    const auto noDevice = [](const content::AudioData&) {};
    app::BuildGameScene(scene, d, noDevice, error);
}

// Call before constructing the scene.
inline void PrepareRun() {
    engine::PlayerPrefs::Close();
    engine::Random::InitState(7);
    engine::Screen::SetSize(540, 960);
}

} // namespace roundbench
