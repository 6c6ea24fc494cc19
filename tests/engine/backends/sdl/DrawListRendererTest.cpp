#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlTextMetrics.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

// Off-screen drawing with the real interface font, on a small canvas.
class DrawListRendererTest : public ::testing::Test {
protected:
    static constexpr int kW = 96, kH = 64;
    static inline std::shared_ptr<FontSet> fonts;
    static inline std::shared_ptr<SdlTextMetrics> metrics;

    static void SetUpTestSuite() {
        std::string error;
        fonts = FontSet::Open(error);
        ASSERT_TRUE(fonts) << error;
        metrics = std::make_shared<SdlTextMetrics>(fonts);
    }
    static void TearDownTestSuite() {
        metrics.reset();
        fonts.reset();
    }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(canvas.Create(kW, kH, fonts, metrics, error)) << error;
        frame.width = kW;
        frame.height = kH;
    }

    FrameDrawList::CameraPass& AddPass(bool clear, Color clearColor = {0, 0, 0, 1}) {
        auto& p = frame.passes.emplace_back();
        p.clear = clear;
        p.clearColor = clearColor;
        p.viewportW = kW;
        p.viewportH = kH;
        return p;
    }

    static void Rect(DrawList& list, float x0, float y0, float x1, float y1, Color32 c) {
        const DrawVertex v[4] = {{x0, y0, c.r, c.g, c.b, c.a},
                                 {x1, y0, c.r, c.g, c.b, c.a},
                                 {x1, y1, c.r, c.g, c.b, c.a},
                                 {x0, y1, c.r, c.g, c.b, c.a}};
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(v, 4, idx, 6);
    }

    Color32 At(int x, int y) { return canvas.Pixel(x, y); }
    void Draw(const DrawList* overlay = nullptr) { canvas.drawer().DrawFrame(frame, overlay); }

    // Pixels brighter than half in a region (text ink on black).
    int Ink(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color32 c = At(x, y);
                if (c.r + c.g + c.b > 3 * 128) ++n;
            }
        return n;
    }
    // Mean position of the ink, or (-1, -1) without ink.
    Vec2 InkCentre() {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Color32 c = At(x, y);
                if (c.r + c.g + c.b > 3 * 128) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        if (!n) return {-1, -1};
        return {static_cast<float>(sx / n), static_cast<float>(sy / n)};
    }

    OffscreenCanvas canvas;
    FrameDrawList frame;
};

::testing::AssertionResult Near(Color32 got, Color32 want, int tol = 2) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
        std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
           << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

TEST_F(DrawListRendererTest, FilledTriangleCoversItsInsideOnly) {
    auto& p = AddPass(true, {0, 0, 1, 1});
    // Right angle at the top-left: the half above the diagonal.
    const DrawVertex v[3] = {
        {10, 10, 255, 0, 0, 255}, {60, 10, 255, 0, 0, 255}, {10, 60, 255, 0, 0, 255}};
    const uint32_t idx[3] = {0, 1, 2};
    p.list.AddTriangles(v, 3, idx, 3);
    Draw();
    EXPECT_TRUE(Near(At(15, 15), kRed));
    EXPECT_TRUE(Near(At(30, 20), kRed));
    EXPECT_TRUE(Near(At(50, 50), kBlue)); // below the diagonal
    EXPECT_TRUE(Near(At(5, 5), kBlue));
    EXPECT_TRUE(Near(At(70, 12), kBlue));
}

TEST_F(DrawListRendererTest, VertexColoursAreDrawnAsGivenAndAlphaBlends) {
    // The fog is already mixed into vertex colours; the backend must not alter them.
    auto& p = AddPass(true, {0, 0, 0, 1});
    Rect(p.list, 0, 0, 40, 64, {40, 90, 130, 255});
    Rect(p.list, 20, 0, 60, 64, {255, 255, 255, 128}); // half white over the fogged blue
    Draw();
    EXPECT_TRUE(Near(At(10, 30), {40, 90, 130, 255}));
    EXPECT_TRUE(Near(At(30, 30), {148, 173, 193, 255}, 3));
    EXPECT_TRUE(Near(At(50, 30), {128, 128, 128, 255}, 3));
    EXPECT_EQ(At(50, 30).a, 255); // the frame stays opaque for screenshots
}

// An opaque interface over the whole frame hides the cameras' passes; one that leaves a row,
// a column or a translucent strip open must let them show there.
TEST_F(DrawListRendererTest, PassesShowWhereverTheInterfaceDoesNotHideThem) {
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        uint8_t alpha;
        int openX, openY; // a pixel the pass shows at, or -1
    };
    const Case cases[] = {
        {"whole frame, opaque", 0, 0, kW, kH, 255, -1, -1},
        {"bottom row open", 0, 0, kW, kH - 1, 255, 10, kH - 1},
        {"left column open", 1, 0, kW, kH, 255, 0, 30},
        {"whole frame, nearly opaque", 0, 0, kW, kH, 250, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.passes.clear();
        auto& p = AddPass(true, {0, 0, 1, 1});
        Rect(p.list, 0, 0, kW, kH, {255, 0, 0, 255});
        DrawList ui;
        Rect(ui, c.x0, c.y0, c.x1, c.y1, {0, 255, 0, c.alpha});
        Draw(&ui);
        EXPECT_TRUE(Near(At(40, 20), {0, 250, 0, 255}, 6));
        if (c.openX >= 0) {
            EXPECT_GT(At(c.openX, c.openY).r, 0);
        }
    }
}

TEST_F(DrawListRendererTest, PassesDrawInOrderAndAClearReplacesOnlyItsViewport) {
    auto& back = AddPass(true, {0, 0, 1, 1});
    Rect(back.list, 0, 0, 96, 64, kRed);
    auto& front = AddPass(false);
    Rect(front.list, 48, 0, 96, 64, kGreen); // later pass on top
    auto& inset = AddPass(true, {0, 0, 1, 1});
    inset.viewportX = 0;
    inset.viewportY = 32;
    inset.viewportW = 24;
    inset.viewportH = 32;
    Rect(inset.list, 0, 0, 96, 64, kGreen); // scissored to its viewport
    Draw();
    EXPECT_TRUE(Near(At(30, 10), kRed));
    EXPECT_TRUE(Near(At(70, 10), kGreen));
    EXPECT_TRUE(Near(At(10, 50), kGreen)); // inside the inset viewport
    EXPECT_TRUE(Near(At(30, 50), kRed));   // just outside it: the inset left it alone
}

TEST_F(DrawListRendererTest, ClipRectsLimitTheCommandsThatFollowThem) {
    auto& p = AddPass(true, {0, 0, 0, 1});
    p.list.PushClip(10, 10, 20, 20);
    Rect(p.list, 0, 0, 96, 64, kRed);
    p.list.PopClip();
    Rect(p.list, 60, 0, 70, 64, kGreen);
    p.list.PushClip(80, 0, 0, 64); // an empty clip hides everything
    Rect(p.list, 0, 0, 96, 64, kBlue);
    p.list.PopClip();
    Draw();
    EXPECT_TRUE(Near(At(15, 15), kRed));
    EXPECT_TRUE(Near(At(29, 29), kRed));
    EXPECT_TRUE(Near(At(31, 15), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(15, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(65, 40), kGreen));
    EXPECT_TRUE(Near(At(85, 40), {0, 0, 0, 255}));
}

TEST_F(DrawListRendererTest, BlurSoftensOnlyThePassThatAsksAndWhatCameBefore) {
    auto& back = AddPass(true, {0, 0, 0, 1});
    Rect(back.list, 0, 0, 48, 64, {255, 255, 255, 255});
    back.blur = true;
    auto& front = AddPass(false);
    Rect(front.list, 70, 20, 90, 40, kRed); // drawn after the blur: stays sharp
    Draw();
    const Color32 edgeIn = At(46, 30), edgeOut = At(50, 30);
    EXPECT_GT(edgeIn.r, 128);
    EXPECT_LT(edgeIn.r, 250);
    EXPECT_GT(edgeOut.r, 5);
    EXPECT_LT(edgeOut.r, 128);
    EXPECT_TRUE(Near(At(10, 30), {255, 255, 255, 255}, 3)); // far from the edge: unchanged
    EXPECT_TRUE(Near(At(70, 20), kRed));
    EXPECT_TRUE(Near(At(69, 20), {0, 0, 0, 255}));
}

TEST_F(DrawListRendererTest, ChineseLabelLeavesInkInsideItsBox) {
    AddPass(true, {0, 0, 0, 1});
    DrawList ui;
    DrawText t;
    t.text = "开始游戏";
    t.x = 8;
    t.y = 16;
    t.width = 80;
    t.height = 32;
    t.fontSize = 18;
    t.color = {1, 1, 1, 1};
    ui.AddText(t);
    Draw(&ui);
    EXPECT_GT(Ink(8, 16, 88, 48), 80);
    EXPECT_EQ(Ink(0, 0, kW, 14), 0);
    EXPECT_EQ(Ink(0, 50, kW, kH), 0);
}

TEST_F(DrawListRendererTest, TextFollowsItsAlignment) {
    struct Case {
        TextAlign align;
        float minX, maxX, minY, maxY; // where the ink's centre must lie
    };
    const Case cases[] = {
        {TextAlign::UpperLeft, 0, 30, 0, 20},
        {TextAlign::MiddleCenter, 38, 58, 22, 42},
        {TextAlign::LowerRight, 66, 96, 44, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        frame.passes.clear();
        AddPass(true, {0, 0, 0, 1});
        DrawList ui;
        DrawText t;
        t.text = "Hi";
        t.width = kW;
        t.height = kH;
        t.fontSize = 20;
        t.align = c.align;
        ui.AddText(t);
        Draw(&ui);
        const Vec2 centre = InkCentre();
        EXPECT_GE(centre.x, c.minX);
        EXPECT_LE(centre.x, c.maxX);
        EXPECT_GE(centre.y, c.minY);
        EXPECT_LE(centre.y, c.maxY);
    }
}

TEST_F(DrawListRendererTest, WrappedTextBreaksIntoLinesInsideANarrowBox) {
    AddPass(true, {0, 0, 0, 1});
    DrawList ui;
    DrawText t;
    t.text = "鱼鱼鱼鱼鱼鱼";
    t.x = 0;
    t.y = 0;
    t.width = 40; // room for three 12 px ideographs a line
    t.height = kH;
    t.fontSize = 12;
    t.wrap = true;
    t.align = TextAlign::UpperLeft;
    ui.AddText(t);
    Draw(&ui);
    EXPECT_GT(Ink(0, 0, 40, 14), 10);  // first line
    EXPECT_GT(Ink(0, 14, 40, 29), 10); // second line
    EXPECT_EQ(Ink(41, 0, kW, kH), 0);  // nothing past the box
}

TEST_F(DrawListRendererTest, UnchangedTextIsRenderedOnceWhateverItsColour) {
    AddPass(true, {0, 0, 0, 1});
    DrawList ui;
    DrawText t;
    t.text = "分数 120\n金币";
    t.width = kW;
    t.height = kH;
    t.fontSize = 16;
    ui.AddText(t);
    Draw(&ui);
    const uint64_t first = canvas.drawer().textCache().renders();
    EXPECT_EQ(first, 2u);                   // one texture per line
    ui.texts[0].color = {1, 0.5f, 0, 0.5f}; // a fade or a tint
    for (int i = 0; i < 3; ++i)
        Draw(&ui);
    EXPECT_EQ(canvas.drawer().textCache().renders(), first);
    ui.texts[0].text = "分数 130\n金币";
    Draw(&ui);
    EXPECT_EQ(canvas.drawer().textCache().renders(), first + 1); // only the changed line
}

TEST_F(DrawListRendererTest, SavesTheFrameAsAPng) {
    auto& p = AddPass(true, {0, 0, 1, 1});
    Rect(p.list, 0, 0, 10, 10, kRed);
    Draw();
    const std::string path = ::testing::TempDir() + "draw_list_renderer_test.png";
    std::string error;
    ASSERT_TRUE(canvas.SavePng(path, error)) << error;
    EXPECT_FALSE(canvas.SavePng("/nonexistent-dir/x.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
    std::remove(path.c_str());
}

// The drawer leaves out, unblends, flattens and tiles what it hands the rasteriser; the picture
// must be the one the whole list drawn plainly (every triangle blended, in order) gives.
TEST(DrawListRendererPlan, DrawsWhatThePlainListDraws) {
    constexpr int w = 320, h = 240;
    std::string error;
    auto fonts = FontSet::Open(error);
    ASSERT_TRUE(fonts) << error;
    auto metrics = std::make_shared<SdlTextMetrics>(fonts);
    OffscreenCanvas planned, plain;
    ASSERT_TRUE(planned.Create(w, h, fonts, metrics, error)) << error;
    ASSERT_TRUE(plain.Create(w, h, fonts, metrics, error)) << error;

    FrameDrawList frame;
    frame.width = w;
    frame.height = h;
    auto& pass = frame.passes.emplace_back();
    pass.clear = true;
    pass.viewportW = w;
    pass.viewportH = h;
    DrawList& list = pass.list;
    auto tri = [&](DrawVertex a, DrawVertex b, DrawVertex c) {
        const DrawVertex v[3] = {a, b, c};
        const uint32_t idx[3] = {0, 1, 2};
        list.AddTriangles(v, 3, idx, 3);
    };
    // A sky of strips, hidden by the opaque gentle blend drawn over all of it (corners far
    // outside, as a background's are).
    for (int r = 0; r < 6; ++r) {
        const float y0 = static_cast<float>(r) * 40, y1 = y0 + 40;
        const uint8_t c = static_cast<uint8_t>(100 + r * 20);
        tri({0, y0, c, 0, 0, 255}, {320, y0, c, 0, 0, 255}, {320, y1, c, 0, 0, 255});
        tri({0, y0, c, 0, 0, 255}, {320, y1, c, 0, 0, 255}, {0, y1, c, 0, 0, 255});
    }
    tri({-900, -300, 20, 90, 130, 255}, {1200, -300, 14, 80, 115, 255},
        {160, 1500, 18, 100, 140, 255});
    // Light rays: long thin translucent slivers across the screen, one over another.
    tri({10, -40, 200, 230, 255, 40}, {40, -40, 190, 220, 255, 30}, {290, 300, 210, 240, 255, 0});
    tri({300, -20, 255, 255, 255, 60}, {315, -20, 255, 255, 255, 60}, {5, 260, 255, 255, 255, 20});
    // A translucent fan sliver and a steep opaque blend (drawn as it is).
    tri({200, 120, 180, 220, 255, 50}, {60, 60, 210, 240, 255, 55}, {62, 70, 212, 240, 255, 55});
    tri({100, 150, 250, 30, 30, 255}, {180, 150, 30, 250, 30, 255}, {140, 230, 30, 30, 250, 255});
    // An opaque box under a translucent cover: the cover hides nothing.
    tri({220, 160, 0, 200, 0, 255}, {300, 160, 0, 200, 0, 255}, {300, 230, 0, 200, 0, 255});
    tri({210, 150, 0, 0, 0, 128}, {310, 150, 0, 0, 0, 128}, {310, 235, 0, 0, 0, 128});

    planned.drawer().DrawFrame(frame, nullptr);
    planned.Flush();
    // The plain drawing: every triangle blended in one call.
    SDL_Renderer* r = plain.renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometryRaw(r, nullptr, &list.vertices[0].x, sizeof(DrawVertex),
                          reinterpret_cast<const SDL_Color*>(&list.vertices[0].r),
                          sizeof(DrawVertex), nullptr, 0, static_cast<int>(list.vertices.size()),
                          list.indices.data(), static_cast<int>(list.indices.size()), 4);
    plain.Flush();

    int worst = 0, differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 a = planned.Pixel(x, y), b = plain.Pixel(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            differing += d > 0;
        }
    // Flat tiles are within a colour step or two of the blend; nothing else differs.
    EXPECT_LE(worst, 3);
    EXPECT_LT(differing, w * h);
}

} // namespace
