// A whole round played by the built-in player on the shipped designer data, fixed seed and
// fixed frames: simulation time per frame (median, 99th percentile) and heap allocations per
// frame after each round's first 10 s, level-up and stage-change frames aside.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <new>
#include <string>

#include "RoundBenchSupport.h"
#include "app/AllocCounter.h"
#include "app/CountingAllocator.h"
#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/MenuPilot.h"
#include "app/RunStats.h"
#include "content/AudioData.h"
#include "content/RoundData.h"
#include "content/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIDrawPass.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"

namespace {

// range(1) = 1 plays on a real store file, so the commits at round starts, deaths and rewards
// are in the figures; 0 keeps the store in memory; 2 plays twice on one store file and shows
// the second run (the tank has fish, the chest has coins, characters were unlocked: what a
// player who comes back meets).
void BM_AutoplayRound(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const bool onDisk = state.range(1) != 0;
    const int runs = state.range(1) == 2 ? 2 : 1;
    const std::filesystem::path storeDir =
        std::filesystem::temp_directory_path() / ("ff-bench-round-" + std::to_string(::getpid()));
    std::string error;
    roundbench::DesignerData data;
    if (!roundbench::LoadShipped(data, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::RunStats stats;
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            roundbench::PrepareRun();
            if (onDisk) {
                if (run == 0) std::filesystem::remove_all(storeDir);
                engine::PlayerPrefs::Open((storeDir / "prefs.sqlite3").string());
            }
            engine::Scene scene;
            roundbench::BuildScene(scene, data);
            stats = app::RunStats{};
            app::Autoplay bot(7);
            app::MenuPilot pilot(true); // the screens: privacy, play, replay
            app::FrameParts parts{.scene = scene, .pilot = &pilot, .bot = &bot, .stats = &stats};
            for (int i = 0; i < frames; ++i)
                app::RunFrame(parts);
        }
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(storeDir);
    state.counters["sim_ms_p50"] = stats.SimPercentile(50);
    state.counters["sim_ms_p99"] = stats.SimPercentile(99);
    state.counters["allocs_per_frame"] = stats.AllocsPerFrame();
    state.counters["measured_frames"] = static_cast<double>(stats.roundFrames);
    state.counters["rounds"] = stats.rounds;
    state.counters["max_level"] = stats.maxLevel;
}
// Ten minutes of play.
BENCHMARK(BM_AutoplayRound)
    ->Args({36000, 0})
    ->Args({36000, 1})
    ->Args({36000, 2})
    ->ArgNames({"frames", "store_on_disk"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The window's frame without drawing pixels or presenting: the simulation, then the draw lists
// of the cameras and of the interface built from it, as WindowFrontend::EndFrame does. Per
// frame of a round after its first 10 s: that time's median and 99th percentile, and the
// allocations made building the draw lists.
void BM_AutoplayRoundWithDrawLists(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    std::string error;
    roundbench::DesignerData data;
    if (!roundbench::LoadShipped(data, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::RunStats stats;
    std::vector<double> frameMs;
    uint64_t buildAllocs = 0;
    for (auto _ : state) {
        roundbench::PrepareRun();
        engine::Scene scene;
        roundbench::BuildScene(scene, data);
        stats = app::RunStats{};
        frameMs.clear();
        frameMs.reserve(static_cast<size_t>(frames));
        app::Autoplay bot(7);
        app::MenuPilot pilot(true);
        app::FrameParts parts{.scene = scene, .pilot = &pilot, .bot = &bot, .stats = &stats};
        engine::RenderSystem render;
        engine::UIDrawPass ui;
        engine::FrameDrawList frame;
        engine::DrawList overlay;
        for (int i = 0; i < frames; ++i) {
            app::RunFrame(parts);
            const uint64_t a0 = app::AllocCounter::Count();
            const auto t0 = std::chrono::steady_clock::now();
            render.Build(frame);
            overlay.Clear();
            ui.Build(overlay);
            const auto t1 = std::chrono::steady_clock::now();
            if (stats.wasPlaying && stats.roundTime > 10 && stats.sinceLevelChange > 1) {
                buildAllocs += app::AllocCounter::Count() - a0;
                frameMs.push_back(stats.simMs.back() +
                                  std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        }
    }
    std::sort(frameMs.begin(), frameMs.end());
    auto pct = [&](double p) {
        return frameMs.empty()
                   ? 0.0
                   : frameMs[std::min(frameMs.size() - 1,
                                      static_cast<size_t>(p / 100 * (frameMs.size() - 1) + 0.5))];
    };
    state.counters["frame_ms_p50"] = pct(50);
    state.counters["frame_ms_p99"] = pct(99);
    state.counters["build_allocs_per_frame"] =
        frameMs.empty() ? 0.0
                        : static_cast<double>(buildAllocs) / static_cast<double>(frameMs.size());
    state.counters["measured_frames"] = static_cast<double>(frameMs.size());
}
BENCHMARK(BM_AutoplayRoundWithDrawLists)->Arg(36000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
