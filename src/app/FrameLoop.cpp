#include "app/FrameLoop.h"

#include <chrono>

#include "app/AllocCounter.h"
#include "app/Autoplay.h"
#include "app/MenuPilot.h"
#include "app/RunStats.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"

namespace app {

bool RunFrame(FrameParts& parts, float& dt) {
    if (parts.device && !parts.device->BeginFrame(parts.scene, dt)) return false;
    const uint64_t allocsBefore = AllocCounter::Count();
    const auto t0 = std::chrono::steady_clock::now();
    engine::Host::Current().Pump();
    if (parts.pilot) parts.pilot->Feed(dt);
    if (parts.bot) parts.bot->Feed(parts.scene, dt);
    engine::Input::BeginFrame(dt);
    parts.scene.Step(dt);
    engine::Audio::Update(dt);
    const auto t1 = std::chrono::steady_clock::now();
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
