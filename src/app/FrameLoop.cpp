#include "app/FrameLoop.h"

#include <chrono>
#include <string>

#include "app/AllocCounter.h"
#include "app/Autoplay.h"
#include "app/MenuPilot.h"
#include "app/RunStats.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/GUI.h"
#include "game/localisation/LocManager.h"

namespace app {

namespace {

// While progress cannot be saved, a small label says so on every frame (the store wrote its
// one line already). The text is built once per new trouble, not per frame: the player's
// language from the translation table, then the system's short reason.
void ShowStoreTrouble() {
    static bool shown = false;
    static std::string label;
    const bool trouble = engine::PlayerPrefs::HasProblem();
    if (trouble && !shown) {
        const std::string english = "Progress cannot be saved";
        const game::LocManager* loc = game::LocManager::Instance();
        label = (loc ? loc->Get(game::LocManager::Categories::Menu, english) : english) + ": " +
                engine::PlayerPrefs::Problem();
    }
    shown = trouble;
    if (!shown) return;
    const engine::Color color = engine::GUI::color;
    const float size = engine::GUI::fontSize;
    engine::GUI::fontSize = 22.0f;
    engine::GUI::color = engine::Color(1.0f, 0.85f, 0.3f, 1.0f);
    engine::GUI::Label(
        engine::Rect(12.0f, 12.0f, static_cast<float>(engine::Screen::width()) - 24.0f, 80.0f),
        label);
    engine::GUI::color = color;
    engine::GUI::fontSize = size;
}

} // namespace

bool RunFrame(FrameParts& parts, float& dt) {
    if (parts.device && !parts.device->BeginFrame(parts.scene, dt)) return false;
    if (parts.device && parts.device->HoldsGame()) {
        parts.device->EndFrame();
        return true;
    }
    const uint64_t allocsBefore = AllocCounter::Count();
    const auto t0 = std::chrono::steady_clock::now();
    engine::Host::Current().Pump();
    if (parts.pilot) parts.pilot->Feed(dt);
    if (parts.bot) {
        // Its taps between rounds would land on the shop while the pilot goes through it.
        parts.bot->holdTaps = parts.pilot && parts.pilot->OnErrand();
        parts.bot->Feed(parts.scene, dt);
    }
    engine::Input::BeginFrame(dt);
    parts.scene.Step(dt);
    engine::Audio::Update(dt);
    // Rewards and purchases of this frame, committed once however many there were.
    engine::PlayerPrefs::SaveIfRequested();
    const auto t1 = std::chrono::steady_clock::now();
    ShowStoreTrouble();
    if (RunStats* stats = parts.stats) {
        // Counted before the figures are kept: a growing list of frame times is not the
        // game's allocation.
        const uint64_t allocs = AllocCounter::Count() - allocsBefore;
        stats->simMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ++stats->frames;
        stats->ObserveFrame(dt, allocs);
    }
    if (parts.device) parts.device->EndFrame();
    return true;
}

} // namespace app
