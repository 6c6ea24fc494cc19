// Thirty simulated minutes of swimming in one direction on the shipped world (the fish cannot
// die, and eats everything): the frame cost of the last minute against the first minute at the
// last stage, which should not grow as the world goes by behind the fish. The cost does rise
// on the way up, as each stage's kits are richer; that is what the first minute shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "RoundBenchSupport.h"
#include "app/FrameLoop.h"
#include "content/AudioData.h"
#include "content/RoundData.h"
#include "content/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/core/GameController.h"
#include "game/player/Player.h"
#include "game/ui/MainMenu.h"

namespace {

constexpr int kMinute = 3600;

void BM_SwimOneWay(benchmark::State& state) {
    const int minutes = static_cast<int>(state.range(0));
    std::string error;
    roundbench::DesignerData data;
    if (!roundbench::LoadShipped(data, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double first = 0, last = 0, firstAtCap = 0;
    int capMinute = -1;
    for (auto _ : state) {
        roundbench::PrepareRun();
        // A returning player: the first-time tutorial would hold the round at its first screen.
        engine::PlayerPrefs::SetInt("FTUE_Finished_All", 1);
        engine::Scene scene;
        roundbench::BuildScene(scene, data);
        // No pilot and no bot: the fish is steered directly, and the round started by hand.
        app::FrameParts parts{.scene = scene};
        auto step = [&parts] { app::RunFrame(parts); };
        step();
        if (game::MainMenu* menu = game::MainMenu::instance()) menu->StartGame();
        for (int i = 0; i < 1200 && game::GameController::currentState() != game::GameStates::Game;
             ++i)
            step();
        game::Player* p = game::Player::instance();
        if (!p || game::GameController::currentState() != game::GameStates::Game) {
            state.SkipWithError("no round started");
            return;
        }
        p->godMode = true; // no hunger, no bites, no rocks
        const int cap = p->GetLevelCap();
        for (int m = 0; m < minutes; ++m) {
            double total = 0;
            const int levelAtStart = p->level;
            for (int i = 0; i < kMinute; ++i) {
                p->ModifyWantedVelocity({1, 0});
                const auto t0 = std::chrono::steady_clock::now();
                step();
                total +=
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
            }
            const double mean = total / kMinute;
            if (m == 0) first = mean;
            // The first whole minute spent at the level cap.
            if (capMinute < 0 && levelAtStart == p->level && p->level >= cap) {
                capMinute = m;
                firstAtCap = mean;
            }
            last = mean;
        }
        state.counters["distance"] = p->transform().position().x;
    }
    state.counters["first_minute_ms"] = first;
    state.counters["last_minute_ms"] = last;
    state.counters["last_over_first"] = first > 0 ? last / first : 0;
    state.counters["cap_minute"] = capMinute;
    state.counters["cap_first_minute_ms"] = firstAtCap;
    state.counters["last_over_cap_first"] = firstAtCap > 0 ? last / firstAtCap : 0;
}
BENCHMARK(BM_SwimOneWay)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
