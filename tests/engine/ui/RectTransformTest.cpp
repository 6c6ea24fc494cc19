#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.xMin(), want.xMin(), 1e-3f) << what;
    EXPECT_NEAR(got.yMin(), want.yMin(), 1e-3f) << what;
    EXPECT_NEAR(got.xMax(), want.xMax(), 1e-3f) << what;
    EXPECT_NEAR(got.yMax(), want.yMax(), 1e-3f) << what;
}

Rect Canvas2Px(Rect r) {
    return Rect(r.x * 0.5f, r.y * 0.5f, r.width * 0.5f, r.height * 0.5f);
}

TEST(CanvasScaleTest, ReferenceResolutionMatchedByWidthHeightOrBlend) {
    const Vec2 ref{1080, 1920};
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0, 1},
        {{540, 960}, 0, 0.5f},
        {{540, 960}, 1, 0.5f},
        {{2160, 1920}, 0, 2},                  // twice as wide: width decides
        {{2160, 1920}, 1, 1},                  // height decides
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)}, // the blend is logarithmic
        {{1080, 3840}, 0.5f, std::sqrt(2.0f)},
        {{0, 0}, 0, 1}, // no screen yet: stay usable
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, ref, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// Fitting inside: a portrait phone of any height scales as by width, while a landscape
// window or a squarer tablet scales by the height, so the layout is never larger than it.
TEST(CanvasScaleTest, FittingInsideScalesByTheShorterSideOfTheReferenceShape) {
    const Vec2 ref{1080, 1920};
    struct Case {
        Vec2 screen;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, 0.5f},
        {{540, 1200}, 0.5f},            // a taller phone: still by width
        {{1920, 1080}, 0.5625f},        // landscape: by height
        {{1536, 2048}, 2048.0f / 1920}, // a tablet: by height
        {{3000, 960}, 0.5f},            // very wide
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, ref, 0, true), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y;
        // Matching the width alone would blow a landscape layout past the screen's height.
        EXPECT_GE(Canvas::ScaleFactorFor(c.screen, ref, 0, false) + 1e-5f, c.scale);
    }
}

class RectTransformFixture : public UiFixture {
protected:
    GameObject* panel = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        // 400 x 200 units with its lower-left corner at canvas point (100, 300).
        panel = Place("panel", nullptr, {0, 0}, {0, 0}, {100, 300}, {400, 200}, {0, 0});
    }
};

TEST_F(RectTransformFixture, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 aMin, aMax, pivot, pos, size;
        Rect want; // canvas units, lower-left origin
    };
    const Case cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         Rect::MinMaxRect(250, 375, 350, 425)},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {30, 40},
         Rect::MinMaxRect(110, 320, 140, 360)},
        {"top-right corner inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 50},
         Rect::MinMaxRect(440, 440, 490, 490)},
        {"stretched",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         Rect::MinMaxRect(100, 300, 500, 500)},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         Rect::MinMaxRect(110, 320, 490, 480)},
        {"horizontal band",
         {0, .5f},
         {1, .5f},
         {.5f, .5f},
         {0, 10},
         {0, 60},
         Rect::MinMaxRect(100, 380, 500, 440)},
        {"top-left pivot",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {100, 100},
         Rect::MinMaxRect(300, 300, 400, 400)},
        {"partial stretch, bottom pivot",
         {.25f, 0},
         {.75f, 1},
         {.5f, 0},
         {0, 0},
         {0, -100},
         Rect::MinMaxRect(200, 300, 400, 400)},
    };
    for (const Case& c : cases) {
        GameObject* g = Place(c.what, panel, c.aMin, c.aMax, c.pos, c.size, c.pivot);
        auto* rt = g->GetComponent<RectTransform>();
        ExpectRect(rt->ScreenBounds(), Canvas2Px(c.want), c.what);
        EXPECT_NEAR(rt->rect().width, c.want.width, 1e-3f) << c.what;
        // The pivot sits at the origin of the local rectangle.
        const Vec2 pivotPx = rt->LocalToScreen({0, 0});
        EXPECT_NEAR(pivotPx.x, (c.want.x + c.want.width * c.pivot.x) * 0.5f, 1e-3f) << c.what;
        EXPECT_NEAR(pivotPx.y, (c.want.y + c.want.height * c.pivot.y) * 0.5f, 1e-3f) << c.what;
        // ... and the Transform's world position is that screen point, as game code reads it.
        const Vec3 world = g->transform().position();
        EXPECT_NEAR(world.x, pivotPx.x, 1e-3f) << c.what;
        EXPECT_NEAR(world.y, pivotPx.y, 1e-3f) << c.what;
    }
}

TEST_F(RectTransformFixture, ChildrenFollowParentChangesAndScreenSize) {
    GameObject* fill = Place("fill", panel, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    auto* rt = fill->GetComponent<RectTransform>();
    ExpectRect(rt->ScreenBounds(), Canvas2Px(Rect::MinMaxRect(110, 310, 490, 490)), "before");
    const uint64_t rev = rt->revision();

    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 200});
    ExpectRect(rt->ScreenBounds(), Canvas2Px(Rect::MinMaxRect(110, 310, 690, 490)), "parent grew");
    EXPECT_NE(rt->revision(), rev);

    // A wider screen matched by width: the canvas keeps 1080 units across, fewer up.
    Screen::SetSize(1440, 1920);
    const float s = 1440.0f / 1080.0f;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
    const Rect canvasRect = canvasObj->GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(canvasRect.width, 1080, 1e-2f);
    EXPECT_NEAR(canvasRect.height, 1920 / s, 1e-2f);
    // Something pinned to the top edge stays on it.
    GameObject* top = Place("top", nullptr, {.5f, 1}, {.5f, 1}, {0, 0}, {100, 100}, {.5f, 1});
    EXPECT_NEAR(top->GetComponent<RectTransform>()->ScreenBounds().yMax(), 1920, 1e-2f);
    ExpectRect(rt->ScreenBounds(), Rect::MinMaxRect(110 * s, 310 * s, 690 * s, 490 * s),
               "rescaled");
}

TEST_F(RectTransformFixture, ScaleRotationAndContainment) {
    GameObject* g = Place("box", panel, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 20});
    auto* rt = g->GetComponent<RectTransform>();
    const Vec2 centre = Canvas2Px(Rect(300, 400, 0, 0)).position();

    g->transform().SetLocalScale({2, 2, 1});
    ExpectRect(rt->ScreenBounds(), Canvas2Px(Rect::MinMaxRect(200, 380, 400, 420)), "scaled");

    g->transform().SetLocalScale({1, 1, 1});
    g->transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(rt->ScreenBounds(), Canvas2Px(Rect::MinMaxRect(290, 350, 310, 450)), "rotated");
    EXPECT_TRUE(rt->ContainsScreenPoint(centre + Vec2{0, 20}));
    // Inside the unrotated box, outside the rotated one.
    EXPECT_FALSE(rt->ContainsScreenPoint(centre + Vec2{20, 0}));

    // A zero scale can contain nothing (and must not divide by zero).
    g->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rt->ContainsScreenPoint(centre));
}

TEST_F(RectTransformFixture, AnchoredPositionAndTransformStayInStep) {
    GameObject* g = Place("box", panel, {1, 1}, {1, 1}, {-50, -50}, {20, 20});
    auto* rt = g->GetComponent<RectTransform>();
    rt->rect();
    // The Transform holds the pivot relative to the parent's pivot (its lower-left corner).
    EXPECT_NEAR(g->transform().localPosition().x, 350, 1e-3f);
    EXPECT_NEAR(g->transform().localPosition().y, 150, 1e-3f);

    // An animation or game code moving the Transform moves the anchored position.
    g->transform().SetLocalPosition({300, 100, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-100, -100}));
    ExpectRect(rt->ScreenBounds(), Canvas2Px(Rect::MinMaxRect(390, 390, 410, 410)), "moved");

    rt->SetAnchoredPosition({0, 0});
    ExpectRect(rt->ScreenBounds(), Canvas2Px(Rect::MinMaxRect(490, 490, 510, 510)), "re-anchored");

    // Offsets are the corners relative to the anchors; setting one keeps the other corner.
    rt->SetOffsetMin({-40, -30});
    EXPECT_EQ(rt->sizeDelta(), (Vec2{50, 40}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{10, 10}));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 80);
    EXPECT_NEAR(rt->rect().width, 80, 1e-4f);
}

} // namespace
