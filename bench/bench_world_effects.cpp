// Frame cost of the scenery and short-lived visuals: the wave surface rebuilding its field,
// meshes and collider; the background block following a moving player; effects and score
// popups played and taken back. Each benchmark also counts heap allocations per frame once
// warm; all of them should make none.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameLayers.h"
#include "game/pools/PFXPool.h"
#include "game/pools/PFXRecolour.h"
#include "game/pools/PointsPopupNotifier.h"
#include "game/pools/PointsPopupPool.h"
#include "game/world/BackgroundKit.h"
#include "game/world/BackgroundParallax.h"
#include "game/world/EnvironmentWaveSurface.h"

#include "app/CountingAllocator.h"

namespace {
// Heap allocations so far, counted by the replaced operator new.
long Allocs() {
    // A running total, so callers take the difference between two readings.
    return static_cast<long>(app::AllocCounter::Count());
}
} // namespace

namespace {

using namespace engine;
constexpr float kDt = 1.0f / 60.0f;

void MainCamera(Scene& scene) {
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<Camera>()->orthographic = true;
}

// Runs `warm` frames, then measures frames and reports allocations per frame.
template <class F> void RunFrames(benchmark::State& state, Scene& scene, F&& perFrame) {
    // The 600 warm-up frames are ten simulated seconds. They let pools and buffers reach their
    // working size, so that growth at the start is not counted as a cost per frame.
    for (int i = 0; i < 600; ++i) {
        perFrame(i);
        scene.Step(kDt);
    }
    const long before = Allocs();
    // Numbering starts again at 0 after warm-up ended at 599, so callbacks working on a 600-frame
    // cycle carry on without a break.
    long frames = 0;
    for (auto _ : state) {
        perFrame(static_cast<int>(frames));
        scene.Step(kDt);
        ++frames;
    }
    // An average, so rare allocations show as fractions: 30 over 600 frames gives 0.05. The test
    // avoids dividing by zero when no frame ran.
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(Allocs() - before) / static_cast<double>(frames) : 0;
}

void BM_WaveSurface(benchmark::State& state) {
    Scene scene;
    game::GameLayers::Register(); // the surface finds its layer by name
    MainCamera(scene);
    GameObject* go = scene.CreateGameObject("WaterSurface");
    // Kept inactive until the waves and material are set, so the surface does not start up half
    // configured.
    go->SetActive(false);
    // The argument is the width of the surface, while the wave settings stay the same.
    go->transform().SetLocalScale({static_cast<float>(state.range(0)), 40, 1});
    auto* s = go->AddComponent<game::EnvironmentWaveSurface>();
    s->segmentsPerUnit = 0.5f;
    for (int i = 0; i < 4; ++i) {
        game::EnvironmentWaveSurface::WaveData w;
        // Wavelengths come out as 6, 9, 12 and 15, so the four waves do not simply repeat one
        // another.
        w.waveLength = 6.0f + 3.0f * static_cast<float>(i);
        w.amplitude = 0.3f;
        w.speed = 1.5f;
        w.chop = 0.4f;
        s->waves.push_back(w);
    }
    s->waterMaterial = std::make_shared<Material>("Water");
    go->SetActive(true);
    // The callback is empty because the surface does its work inside the scene step.
    RunFrames(state, scene, [](int) {});
}
// The tenfold difference in width shows how the cost grows with the size of the surface.
BENCHMARK(BM_WaveSurface)->Arg(200)->Arg(2000);

void BM_BackgroundFollowingPlayer(benchmark::State& state) {
    Scene scene;
    GameObject* player = scene.CreateGameObject("Player");
    GameObject* go = scene.CreateGameObject("Background");
    // Inactive until the kits, materials and target are in place, as with the wave surface.
    go->SetActive(false);
    auto* bg = go->AddComponent<game::BackgroundParallax>();
    for (int i = 0; i < 3; ++i) {
        bg->backgroundKitTemplates.push_back(MakeTemplate("tile", [](GameObject& root) {
            root.AddComponent<game::BackgroundKit>()->backgroundRect = Rect{0, 0, 40, 30};
        }));
        bg->backgroundMaterials.push_back(std::make_shared<Material>("bg"));
    }
    bg->target = player;
    go->SetActive(true);
    float x = 0;
    RunFrames(state, scene, [&](int frame) {
        // The position lives outside the callback and keeps growing when frame numbers restart, so
        // the player never jumps back between warm-up and measurement.
        x += 0.5f; // a tile every 80 frames
        player->transform().SetPosition({x, 0, 0});
        // Each 600-frame cycle has one upgrade, at frame 300, and one restart, at frame 599.
        // Warm-up covers a full cycle, so both have already happened once before allocations are
        // counted.
        if (frame % 600 == 300) bg->UpgradeBackgroundkits();
        if (frame % 600 == 599) bg->Restart();
    });
}
BENCHMARK(BM_BackgroundFollowingPlayer);

void BM_EffectsAndPopups(benchmark::State& state) {
    // The screen size is global state, so it is reset at the end of this benchmark.
    Screen::SetSize(1080, 1920);
    Scene scene;
    TemplatePtr splash = MakeTemplate("splash", [](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.1f;
        // Particles live 0.4 s, or 24 frames. With a plain splash every 6 frames, about four of
        // them overlap, so the pool has to hold several at once.
        ps->main.startLifetime = MinMaxCurve(0.4f);
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {{0, 12}};
        // The entry points at the particle system on this same object, which therefore has to be
        // added first.
        root.AddComponent<game::PFXRecolour>()->colors = {{ps, Color::red, Color::yellow}};
    });
    TemplatePtr popup = MakeTemplate("PointsPopup", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<CanvasGroup>();
        root.AddComponent<Text>();
        root.AddComponent<game::PointsPopupNotifier>();
    });
    scene.BeginLoad();
    GameObject* canvas = scene.CreateGameObject("HUD");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* pools = scene.CreateGameObject("Pools");
    // The pools are given their templates before EndLoad closes the load.
    pools->AddComponent<game::PFXPool>()->pfxTemplates = {splash};
    pools->AddComponent<game::PointsPopupPool>();
    scene.EndLoad();
    // The popup placed under the canvas is told which template it came from, since its notifier is
    // not given one when the template is built.
    scene.Instantiate(*popup, canvas)->GetComponent<game::PointsPopupNotifier>()->myTemplate =
        popup;
    // Built once outside the callback, so that the benchmark does not add allocations of its own
    // to the count.
    const std::vector<game::PFXColours> cols = {{Color::blue, Color::clear}};
    RunFrames(state, scene, [&](int frame) {
        // The three intervals give 10 plain effects, 6 coloured ones and 15 popups in every 60
        // frames, all three falling together on frame 0 of each 60. Popups appear at the centre of
        // the 1080 x 1920 screen.
        if (frame % 6 == 0) game::PFXPool::PlayPFX(splash, {1, 2, 0});
        if (frame % 10 == 0) game::PFXPool::PlayColouredPFX(splash, {3, 2, 0}, cols);
        if (frame % 4 == 0) game::PointsPopupPool::ShowPointsPopup(frame * 10, {540, 960});
    });
    Screen::Reset();
}
BENCHMARK(BM_EffectsAndPopups);

} // namespace

BENCHMARK_MAIN();
