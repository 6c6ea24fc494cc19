// Drawing one frame off screen with the software renderer: 5,000 triangles in a few camera
// passes and 50 text labels (the labels' textures are cached after the first frame, as in play).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlTextMetrics.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

// Two camera passes and an interface list are filled once with made-up content, then the same
// lists are drawn again in each iteration, so the timing covers drawing and flushing but not list
// building. Fonts and the canvas must open first, or the benchmark is skipped with the error text.
// One untimed draw and flush come before the loop.
void BuildFrame(FrameDrawList& frame, DrawList& ui, int triangles, int labels) {
    frame.width = 540;
    frame.height = 960;
    frame.passes.resize(2);
    for (size_t i = 0; i < frame.passes.size(); ++i) {
        auto& p = frame.passes[i];
        // Only the first pass clears. If the second did too, it would wipe the triangles already
        // drawn.
        p.clear = i == 0;
        p.clearColor = {0.1f, 0.3f, 0.5f, 1};
        p.viewportW = 540;
        p.viewportH = 960;
        p.list.Clear();
    }
    // Fish-sized triangles spread over the screen, half per pass, some translucent.
    uint32_t seed = 12345;
    auto rnd = [&seed](float range) {
        // Unsigned overflow wraps, which this generator relies on. The top 24 bits divided by 2^24
        // give a value from 0 up to but not including 1, which a float holds exactly.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f * range;
    };
    for (int t = 0; t < triangles; ++t) {
        const float x = rnd(540), y = rnd(960), s = 6 + rnd(30);
        const uint8_t r = static_cast<uint8_t>(rnd(255)), g = static_cast<uint8_t>(rnd(255));
        // Triangles 0, 3, 6 and so on get alpha 160, so about a third need blending.
        const uint8_t a = t % 3 ? 255 : 160;
        const DrawVertex v[3] = {{x, y, r, g, 200, a},
                                 {x + s, y + s * 0.3f, r, g, 200, a},
                                 {x + s * 0.2f, y + s, r, g, 200, a}};
        const uint32_t idx[3] = {0, 1, 2};
        frame.passes[t % 2].list.AddTriangles(v, 3, idx, 3);
    }
    ui.Clear();
    for (int i = 0; i < labels; ++i) {
        DrawText text;
        text.text = i % 2 ? "金币 " + std::to_string(i * 10) : "Level " + std::to_string(i);
        // Five columns of 108 fill the 540 width, and ten rows of 96 fill the 960 height. Label 7
        // lands at (216, 96).
        text.x = static_cast<float>((i % 5) * 108);
        text.y = static_cast<float>((i / 5) * 96);
        text.width = 108;
        text.height = 40;
        text.fontSize = 18 + static_cast<float>(i % 3) * 6;
        text.align = TextAlign::MiddleCenter;
        ui.AddText(text);
    }
}

void BM_DrawFrame(benchmark::State& state) {
    std::string error;
    auto fonts = FontSet::Open(error);
    if (!fonts) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto metrics = std::make_shared<SdlTextMetrics>(fonts);
    OffscreenCanvas canvas;
    if (!canvas.Create(540, 960, fonts, metrics, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameDrawList frame;
    DrawList ui;
    BuildFrame(frame, ui, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    canvas.drawer().DrawFrame(frame, &ui); // warm the text cache
    canvas.Flush();
    for (auto _ : state) {
        canvas.drawer().DrawFrame(frame, &ui);
        canvas.Flush();
    }
    state.counters["triangles"] = static_cast<double>(state.range(0));
    state.counters["labels"] = static_cast<double>(state.range(1));
}
// Both kinds together, then triangles alone, then labels alone, so each cost can be told apart.
BENCHMARK(BM_DrawFrame)
    ->Args({5000, 50})
    ->Args({5000, 0})
    ->Args({0, 50})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
