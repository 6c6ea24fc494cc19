// A whole round played by the built-in player on the shipped designer data, fixed seed and
// fixed frames: simulation time per frame (median, 99th percentile) and heap allocations per
// frame after each round's first 10 s, level-up and stage-change frames aside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "RoundBenchSupport.h"
#include "app/AllocCounter.h"
#include "app/CountingAllocator.h"
#include "app/Autoplay.h"
#include "app/MenuPilot.h"
#include "app/RunStats.h"
#include "content/AudioData.h"
#include "content/RoundData.h"
#include "content/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"


namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_AutoplayRound(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    std::string error;
    roundbench::DesignerData data;
    if (!roundbench::LoadShipped(data, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::RunStats stats;
    for (auto _ : state) {
        roundbench::PrepareRun();
        engine::Scene scene;
        roundbench::BuildScene(scene, data);
        stats = app::RunStats{};
        stats.simMs.reserve(static_cast<size_t>(frames));
        app::Autoplay bot(7);
        app::MenuPilot pilot(true); // the screens: privacy, play, replay
        for (int i = 0; i < frames; ++i) {
            const uint64_t before = app::AllocCounter::Count();
            const auto t0 = std::chrono::steady_clock::now();
            pilot.Feed(kDt);
            bot.Feed(scene, kDt);
            engine::Input::BeginFrame(kDt);
            scene.Step(kDt);
            const auto t1 = std::chrono::steady_clock::now();
            stats.simMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            stats.ObserveFrame(kDt, app::AllocCounter::Count() - before);
        }
    }
    state.counters["sim_ms_p50"] = stats.SimPercentile(50);
    state.counters["sim_ms_p99"] = stats.SimPercentile(99);
    state.counters["allocs_per_frame"] = stats.AllocsPerFrame();
    state.counters["measured_frames"] = static_cast<double>(stats.roundFrames);
    state.counters["rounds"] = stats.rounds;
    state.counters["max_level"] = stats.maxLevel;
}
// Ten minutes of play.
BENCHMARK(BM_AutoplayRound)->Arg(36000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
