// Drawing the fish tank behind the menus, with a full tank of swimming fish, against drawing
// a busy round frame: both go through the scene's draw list and the software renderer at
// 540 x 960 (the interface left out of both). The tank must not cost more than the round.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "RoundBenchSupport.h"
#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/MenuPilot.h"
#include "content/TankData.h"
#include "engine/backends/sdl/FontSet.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlTextMetrics.h"
#include "engine/core/Template.h"
#include "engine/math/Tessellator.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameController.h"
#include "game/tank/FishTank.h"
#include "game/tank/FishTankSwimmingFish.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Index lists hold three entries per triangle, so a pass with 300 indices adds 100 to the total
// over all passes.
size_t Triangles(const engine::FrameDrawList& f) {
    size_t n = 0;
    for (const auto& p : f.passes)
        n += p.list.indices.size() / 3;
    return n;
}

// Tank fish drawn with the player fish's pictures, nine levels each, as a roster would give.
std::vector<game::TankFishCharacter> BenchCharacters(const content::ArtLibrary& art, int count) {
    // One material serves all levels and characters, so the fish differ by mesh and name alone.
    auto mat = std::make_shared<engine::Material>("BenchFish");
    std::vector<engine::TemplatePtr> levels;
    for (int l = 0; l < 9; ++l) {
        auto mesh = std::make_shared<engine::Mesh>();
        // Integer division gives three levels to each picture: 0 to 2 use playerFish0, 3 to 5
        // playerFish1, 6 to 8 playerFish2. If a picture is not found the mesh stays empty but the
        // level is still added, so the list keeps its nine entries.
        if (content::PicturePtr pic = art.Picture("playerFish" + std::to_string(l / 3)))
            engine::TessellateShapes(*pic, *mesh);
        // The builder captures the mesh and material as shared pointers, which keeps them alive
        // after this loop. Fish made from one template therefore share one mesh instead of
        // tessellating again.
        levels.push_back(engine::MakeTemplate("BenchFish", [mesh, mat](engine::GameObject& root) {
            root.AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
            root.AddComponent<engine::MeshRenderer>()->sharedMaterial = mat;
            auto* trail = root.AddComponent<engine::TrailRenderer>();
            trail->time = 0.35f;
            trail->startWidth = 0.25f;
            trail->endWidth = 0;
        }));
    }
    std::vector<game::TankFishCharacter> out;
    for (int i = 0; i < count; ++i)
        out.push_back({"BenchFish" + std::to_string(i), levels});
    return out;
}

struct Drawer {
    // Declared before the canvas so that it is destroyed after it. The text metrics made in Open
    // share the same font set.
    std::shared_ptr<engine::FontSet> fonts;
    std::unique_ptr<engine::OffscreenCanvas> canvas;
    engine::RenderSystem render;
    engine::FrameDrawList frame;
    // Must succeed before Draw is called, because the canvas pointer is null until then.
    bool Open(std::string& error) {
        fonts = engine::FontSet::Open(error);
        if (!fonts) return false;
        canvas = std::make_unique<engine::OffscreenCanvas>();
        return canvas->Create(540, 960, fonts, std::make_shared<engine::SdlTextMetrics>(fonts),
                              error);
    }
    // Rebuilds the draw list and renders it to the offscreen canvas. The list is a member so that
    // the last one drawn is still there for Triangles once the timed loop ends.
    void Draw() {
        render.Build(frame);
        canvas->drawer().DrawFrame(frame, nullptr);
        canvas->Flush();
    }
};

// Advances the game by one frame without drawing it. The tank benchmark passes null for pilot and
// bot and works the tank by hand; the round benchmark passes both.
void Step(engine::Scene& scene, app::MenuPilot* pilot, app::Autoplay* bot) {
    app::FrameParts parts{scene, nullptr, pilot, bot, nullptr};
    app::RunFrame(parts);
}

// Meshes built while one of these lives have anti-aliasing fringes or not.
struct FringeSetting {
    // The switch is global to the tessellator. The destructor turns fringes back on rather than
    // restoring the earlier value, so these objects should not be nested.
    explicit FringeSetting(bool on) { engine::Tessellator::SetFringes(on); }
    ~FringeSetting() { engine::Tessellator::SetFringes(true); }
};

// The menu with the tank on show and `fish` tank fish swimming in it (second argument: with
// anti-aliasing fringes).
void BM_TankFrameDraw(benchmark::State& state) {
    // Set before any loading, so that the art tessellated from here on, including the meshes in
    // BenchCharacters, follows the second argument.
    const FringeSetting fringes(state.range(1) != 0);
    std::string error;
    roundbench::DesignerData data;
    Drawer d;
    if (!roundbench::LoadShipped(data, error) || !d.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The tank data goes into the designer data before BuildScene receives it.
    data.ui->tank = content::LoadTank(data.ui->art, *data.settings, &data.round->world, error);
    if (!data.ui->tank) {
        state.SkipWithError(error.c_str());
        return;
    }
    roundbench::PrepareRun();
    engine::PlayerPrefs::SetInt("Yes", 1);
    engine::PlayerPrefs::SetString("fishTankSave", "3;");
    engine::Scene scene;
    roundbench::BuildScene(scene, data);
    game::FishTank* tank = game::FishTank::instance();
    if (!tank) {
        state.SkipWithError("no tank in the scene");
        return;
    }
    // Replaces the roster before the tank is shown, so the fish count comes from the benchmark
    // argument and not from saved progress. The captured data and state both outlive the scene.
    tank->unlockedCharacters = [&] {
        return BenchCharacters(data.round->art, static_cast<int>(state.range(0)));
    };
    // Untimed: 120 frames, or two seconds, let the scene settle, then 60 more follow the toggle
    // before measuring starts.
    for (int i = 0; i < 120; ++i)
        Step(scene, nullptr, nullptr);
    tank->Toggle(true);
    for (int i = 0; i < 60; ++i)
        Step(scene, nullptr, nullptr);
    // Each timed iteration is a game frame plus its drawing, so the result includes the update
    // cost of the swimming fish.
    for (auto _ : state) {
        Step(scene, nullptr, nullptr);
        d.Draw();
    }
    // Triangles come from the last frame drawn, not an average. The fish counter reads the tank's
    // own list, which shows whether the requested number really appeared.
    state.counters["triangles"] = static_cast<double>(Triangles(d.frame));
    state.counters["fish"] = static_cast<double>(tank->tankFishList.size());
}
// The run with no fish gives the base cost of the menu and tank. The two runs with 61 fish differ
// in fringes alone, so their difference is the price of anti-aliasing.
BENCHMARK(BM_TankFrameDraw)
    ->ArgNames({"fish", "fringes"})
    ->Args({0, 1})
    ->Args({20, 1})
    ->Args({61, 1})
    ->Args({61, 0})
    ->Unit(benchmark::kMillisecond);

// The yardstick: a busy round frame, 40 s into an autoplay round, tank hidden.
void BM_RoundFrameDraw(benchmark::State& state) {
    const FringeSetting fringes(state.range(0) != 0);
    std::string error;
    roundbench::DesignerData data;
    Drawer d;
    if (!roundbench::LoadShipped(data, error) || !d.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    roundbench::PrepareRun();
    engine::Scene scene;
    roundbench::BuildScene(scene, data);
    app::Autoplay bot(7);
    app::MenuPilot pilot(true);
    // 60 * 40 = 2400 untimed frames take the pilot through the menu and the bot into the round.
    for (int i = 0; i < 60 * 40; ++i)
        Step(scene, &pilot, &bot);
    for (auto _ : state) {
        Step(scene, &pilot, &bot);
        d.Draw();
    }
    state.counters["triangles"] = static_cast<double>(Triangles(d.frame));
    // Sampled once, after the loop. A value of 0 warns that the round was over by then, so the
    // timing may include frames that are not round frames.
    state.counters["in_round"] =
        game::GameController::currentState() == game::GameStates::Game ? 1 : 0;
}
BENCHMARK(BM_RoundFrameDraw)->ArgName("fringes")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
