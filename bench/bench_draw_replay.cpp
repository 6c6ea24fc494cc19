// Real frames on the software renderer. A busy autoplay round (and the screens around it) is
// played once on the shipped designer data; the draw lists of a few hundred of its frames are
// kept, then replayed off screen at 540x960 the way the window draws them. Per frame: the
// draw time (median, 99th percentile; wall clock and the drawing thread's CPU time), the
// pixels the triangles cover and the pixels of their bounding boxes (the rasteriser scans the
// boxes), both in screens. Each is also played without anti-aliasing fringes, for their cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include "RoundBenchSupport.h"
#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/MenuPilot.h"
#include "app/RunStats.h"
#include "engine/backends/sdl/FontSet.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlTextMetrics.h"
#include "engine/math/Tessellator.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawSubmission.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UIDrawPass.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr size_t kKeep = 300;      // frames of each kind
constexpr int kPlayFrames = 14000; // a whole first round and its end screen

struct Recorded {
    FrameDrawList frame;
    DrawList overlay;
};

struct Recording {
    std::vector<Recorded> round, menus;
    std::shared_ptr<FontSet> fonts;
    std::shared_ptr<SdlTextMetrics> metrics;
    std::string error;
};

// Plays once per process and fringe setting; the benchmarks of a setting replay the same
// frames.
const Recording& Record(bool fringes) {
    static Recording withFringes, without;
    static bool recorded[2] = {false, false};
    Recording& rec = fringes ? withFringes : without;
    if (recorded[fringes]) return rec;
    recorded[fringes] = true;
    Tessellator::SetFringes(fringes);
    rec = [] {
        Recording r;
        r.fonts = FontSet::Open(r.error);
        if (!r.fonts) return r;
        r.metrics = std::make_shared<SdlTextMetrics>(r.fonts);
        TextMetrics::Install(r.metrics); // layout measures with the font that draws
        roundbench::DesignerData data;
        if (!roundbench::LoadShipped(data, r.error)) return r;
        roundbench::PrepareRun();
        Screen::SetSize(kWidth, kHeight);
        {
            Scene scene;
            roundbench::BuildScene(scene, data);
            app::RunStats stats;
            app::Autoplay bot(7);
            app::MenuPilot pilot(true);
            app::FrameParts parts{.scene = scene, .pilot = &pilot, .bot = &bot, .stats = &stats};
            RenderSystem render;
            UIDrawPass ui;
            std::vector<Recorded> round;
            for (int i = 0; i < kPlayFrames; ++i) {
                app::RunFrame(parts);
                const bool busy = stats.wasPlaying && stats.roundTime > 10;
                const bool menu = !stats.wasPlaying;
                if (!busy && !(menu && r.menus.size() < kKeep)) continue;
                // Every round frame is kept for now and thinned below; the draw list building
                // itself is what the window does after each frame.
                if (busy && i % 8 != 0) continue;
                Recorded f;
                render.Build(f.frame);
                ui.Build(f.overlay);
                (busy ? round : r.menus).push_back(std::move(f));
            }
            const size_t stride = std::max<size_t>(1, round.size() / kKeep);
            for (size_t i = 0; i < round.size() && r.round.size() < kKeep; i += stride)
                r.round.push_back(std::move(round[i]));
        }
        TextMetrics::Install(nullptr);
        return r;
    }();
    Tessellator::SetFringes(true);
    return rec;
}

// Area of a triangle clipped to the screen, and the area of the clipped part's bounding box.
void Coverage(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, double& covered,
              double& boxed, double cx0 = 0, double cy0 = 0, double cx1 = kWidth,
              double cy1 = kHeight) {
    struct P {
        double x, y;
    };
    P poly[16] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
    int n = 3;
    auto clip = [&](auto inside, auto cross) {
        P out[16];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const P p = poly[i], q = poly[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) out[m++] = p;
            if (pin != qin) out[m++] = cross(p, q);
        }
        n = m;
        std::copy(out, out + m, poly);
    };
    auto atX = [](double x) {
        return [x](P p, P q) { return P{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](double y) {
        return [y](P p, P q) { return P{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    clip([=](P p) { return p.x >= cx0; }, atX(cx0));
    clip([=](P p) { return p.x <= cx1; }, atX(cx1));
    clip([=](P p) { return p.y >= cy0; }, atY(cy0));
    clip([=](P p) { return p.y <= cy1; }, atY(cy1));
    if (n < 3) return;
    double area = 0, x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (int i = 0; i < n; ++i) {
        const P p = poly[i], q = poly[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    covered += std::abs(area) * 0.5;
    boxed += (x1 - x0) * (y1 - y0);
}

struct Figures {
    double triangles = 0, covered = 0, boxed = 0;
};

// The triangles the drawer hands to the rasteriser, after its plan.
void MeasureSubmitted(const DrawList& list, float w, float h, Figures& f) {
    static DrawSubmission plan;
    plan.Plan(list, 0, 0, w, h);
    const auto& v = plan.vertices();
    const auto& idx = plan.indices();
    for (const DrawSubmission::Run& r : plan.runs())
        for (uint32_t i = r.firstIndex; i + 2 < r.firstIndex + r.indexCount; i += 3) {
            if (r.piece)
                Coverage(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], f.covered, f.boxed, r.tileX,
                         r.tileY, r.tileX + r.tileW, r.tileY + r.tileH);
            else
                Coverage(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], f.covered, f.boxed);
            ++f.triangles;
        }
}

void Measure(const DrawList& list, Figures& f) {
    for (const DrawCommand& c : list.commands) {
        if (c.kind != DrawCommand::Kind::Triangles) continue;
        for (uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
            const uint32_t* t = list.indices.data() + c.firstIndex + i;
            Coverage(list.vertices[t[0]], list.vertices[t[1]], list.vertices[t[2]], f.covered,
                     f.boxed);
            ++f.triangles;
        }
    }
}

// The drawing thread's own time: on a machine shared with other work, the wall clock also
// counts the time the thread waited for a core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = static_cast<size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void Replay(benchmark::State& state, bool round, bool fringes) {
    const Recording& rec = Record(fringes);
    const std::vector<Recorded>& frames = round ? rec.round : rec.menus;
    if (frames.empty()) {
        state.SkipWithError(rec.error.empty() ? "no frames recorded" : rec.error.c_str());
        return;
    }
    std::string error;
    OffscreenCanvas canvas;
    if (!canvas.Create(kWidth, kHeight, rec.fonts, rec.metrics, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (const Recorded& f : frames) // warms the text cache, as a running game has it
        canvas.drawer().DrawFrame(f.frame, &f.overlay);
    canvas.Flush();
    std::vector<double> ms, cpu;
    for (auto _ : state) {
        for (const Recorded& f : frames) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = ThreadCpuMs();
            canvas.drawer().DrawFrame(f.frame, &f.overlay);
            canvas.Flush();
            const auto t1 = std::chrono::steady_clock::now();
            cpu.push_back(ThreadCpuMs() - c0);
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    Figures fig, sub;
    for (const Recorded& f : frames) {
        for (const auto& p : f.frame.passes) {
            Measure(p.list, fig);
            MeasureSubmitted(p.list, p.viewportW, p.viewportH, sub);
        }
        Measure(f.overlay, fig);
        MeasureSubmitted(f.overlay, kWidth, kHeight, sub);
    }
    const double n = static_cast<double>(frames.size()), screen = double(kWidth) * kHeight;
    state.counters["frames"] = n;
    state.counters["ms_p50"] = Percentile(ms, 50);
    state.counters["ms_p99"] = Percentile(ms, 99);
    state.counters["cpu_ms_p50"] = Percentile(cpu, 50);
    state.counters["cpu_ms_p99"] = Percentile(cpu, 99);
    state.counters["triangles"] = fig.triangles / n;
    state.counters["covered_screens"] = fig.covered / n / screen;
    state.counters["bbox_screens"] = fig.boxed / n / screen;
    state.counters["drawn_triangles"] = sub.triangles / n;
    state.counters["drawn_covered_screens"] = sub.covered / n / screen;
    state.counters["drawn_bbox_screens"] = sub.boxed / n / screen;
}

void BM_ReplayRound(benchmark::State& state) {
    Replay(state, true, true);
}
void BM_ReplayMenus(benchmark::State& state) {
    Replay(state, false, true);
}
// The same without anti-aliasing fringes: what they cost.
void BM_ReplayRoundNoFringes(benchmark::State& state) {
    Replay(state, true, false);
}
void BM_ReplayMenusNoFringes(benchmark::State& state) {
    Replay(state, false, false);
}
BENCHMARK(BM_ReplayRound)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayMenus)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayRoundNoFringes)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayMenusNoFringes)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
