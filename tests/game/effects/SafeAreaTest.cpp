/*
 * Checks how UI panels are padded on tall screens and how that padding follows a turn of the
 * device. The measured screen is kept in static fields shared by every element, so the fixture
 * clears them before each test. A test sets the screen size first and then calls MakeElement,
 * because activating the panel measures and lays it out. Later size changes are noticed only
 * through frames, and only when a master element is present.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/EffectsTestSupport.h"
#include "game/effects/iPhoneXCompliance.h"
#include "game/effects/iPhoneXVignette.h"

using effects_test::EffectsSceneTest;
using engine::Vec2;
using game::iPhoneXCompliance;

namespace {

class SafeAreaTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        // The screen is measured once per process; each test starts as a new process.
        iPhoneXCompliance::initComplete = false;
        iPhoneXCompliance::iPhoneX = false;
        iPhoneXCompliance::isLandscape = false;
        iPhoneXCompliance::screenWidth = 0;
        iPhoneXCompliance::screenHeight = 0;
        // The canvas starts in portrait with a match of 0.5. Tall layouts write 0 or 1 there, so a
        // canvas that nobody touched can be told from one that was laid out.
        engine::GameObject* canvasObj = Make("Canvas");
        canvas = canvasObj->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {1080, 1920};
        canvas->matchWidthOrHeight = 0.5f;
    }
    // A full-screen panel of the designer's size, placed at the origin.
    engine::RectTransform* MakeElement(Vec2 size, bool canSwap = false, bool master = false) {
        engine::GameObject* obj = Make("Panel", &canvas->gameObject());
        // The object stays inactive while it is configured. Activation runs the layout, so the
        // size, position and both flags have to be in place before SetActive(true).
        obj->SetActive(false);
        auto* rt = obj->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({0, 0});
        auto* c = obj->AddComponent<iPhoneXCompliance>();
        c->orientationCanSwap = canSwap;
        c->isMaster = master;
        obj->SetActive(true);
        return rt;
    }
    engine::Canvas* canvas = nullptr;
};

// One screen and the layout expected on it. A long side more than 1.8 times the short one counts
// as tall; exactly 1.8 does not.
struct ScreenCase {
    int width, height;
    bool tall;
    Vec2 size, position; // of a 1000 x 1000 element at the origin, after layout
    Vec2 reference;
    float match;
};

class SafeAreaCases : public SafeAreaTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SafeAreaCases, TallScreensPadTheLongAxisAndOrdinaryOnesAreLeftAlone) {
    const ScreenCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    engine::RectTransform* rt = MakeElement({1000, 1000});
    EXPECT_EQ(iPhoneXCompliance::iPhoneX, c.tall);
    // Orientation is recorded for ordinary screens too: 1920 x 1080 is landscape although nothing
    // is padded.
    EXPECT_EQ(iPhoneXCompliance::isLandscape, c.width > c.height);
    EXPECT_EQ(rt->sizeDelta(), c.size);
    EXPECT_EQ(rt->anchoredPosition(), c.position);
    EXPECT_EQ(canvas->referenceResolution, c.reference);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, c.match);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaCases,
    ::testing::Values(
        // 2340 / 1080 = 2.17: 80 + 50 off the height, 15 down.
        ScreenCase{1080, 2340, true, {1000, 870}, {0, -15}, {1080, 1920}, 0},
        ScreenCase{1125, 2436, true, {1000, 870}, {0, -15}, {1080, 1920}, 0},
        ScreenCase{2340, 1080, true, {870, 1000}, {-15, 0}, {1920, 1080}, 1},
        // 1920 / 1080 = 1.78 and exactly 1.8: untouched, canvas too.
        ScreenCase{1080, 1920, false, {1000, 1000}, {0, 0}, {1080, 1920}, 0.5f},
        ScreenCase{1000, 1800, false, {1000, 1000}, {0, 0}, {1080, 1920}, 0.5f},
        ScreenCase{1920, 1080, false, {1000, 1000}, {0, 0}, {1080, 1920}, 0.5f}));

TEST_F(SafeAreaTest, TheScreenIsMeasuredOncePerProcess) {
    engine::Screen::SetSize(1080, 2340);
    MakeElement({1000, 1000});
    engine::Screen::SetSize(1080, 1920); // a later element still pads for the first measure
    engine::RectTransform* later = MakeElement({500, 500});
    EXPECT_TRUE(iPhoneXCompliance::iPhoneX);
    // The second size was never read: 500 - 130 = 370 is the padding of the first, tall screen.
    EXPECT_EQ(later->sizeDelta(), (Vec2{500, 370}));
    EXPECT_EQ(iPhoneXCompliance::screenHeight, 2340);
}

TEST_F(SafeAreaTest, TurningTheDeviceRelaysOutFromTheDesignerValuesOnTheCheckFrame) {
    engine::Screen::SetSize(1080, 2340);
    engine::RectTransform* master = MakeElement({1000, 1000}, true, true);
    engine::RectTransform* follower = MakeElement({400, 600}, true, false);
    Frame();
    engine::Screen::SetSize(2340, 1080);
    // Stops when the frame count is one short of a multiple of 45, so the next Frame() is the one
    // that looks. The 44 belongs to an interval of 45 and has to move with kCheckEveryFrames.
    while (engine::Time::frameCount() % iPhoneXCompliance::kCheckEveryFrames != 44) {
        Frame();
        ASSERT_EQ(master->sizeDelta(), (Vec2{1000, 870})) << "only every 45th frame looks";
    }
    Frame(); // the check frame
    EXPECT_TRUE(iPhoneXCompliance::isLandscape);
    EXPECT_EQ(iPhoneXCompliance::screenWidth, 2340);
    // Padded once along the new long axis, the old padding undone.
    EXPECT_EQ(master->sizeDelta(), (Vec2{870, 1000}));
    EXPECT_EQ(master->anchoredPosition(), (Vec2{-15, 0}));
    // The follower is laid out again although only the master looks: 400 - 130 = 270 wide, with
    // the height back at 600. Padding on top of the old layout would have left 470.
    EXPECT_EQ(follower->sizeDelta(), (Vec2{270, 600}));
    EXPECT_EQ(canvas->referenceResolution, (Vec2{1920, 1080}));
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 1);

    engine::Screen::SetSize(1080, 2340);
    // A run of one whole interval contains exactly one check frame, wherever it starts.
    Frames(iPhoneXCompliance::kCheckEveryFrames);
    EXPECT_EQ(master->sizeDelta(), (Vec2{1000, 870}));
    EXPECT_EQ(follower->sizeDelta(), (Vec2{400, 470}));
    EXPECT_EQ(follower->anchoredPosition(), (Vec2{0, -15}));
}

// Being allowed to swap is not enough without a master. The run is longer than an interval, so a
// check frame has certainly passed, and the portrait padding still stands.
TEST_F(SafeAreaTest, WithoutAMasterNobodyChangesTheOrientation) {
    engine::Screen::SetSize(1080, 2340);
    engine::RectTransform* rt = MakeElement({1000, 1000}, true, false);
    engine::Screen::SetSize(2340, 1080);
    Frames(iPhoneXCompliance::kCheckEveryFrames + 1);
    EXPECT_FALSE(iPhoneXCompliance::isLandscape);
    EXPECT_EQ(rt->sizeDelta(), (Vec2{1000, 870}));
}

TEST_F(SafeAreaTest, VignetteRemovesItsOwnObject) {
    engine::GameObject* obj = Make("Vignette");
    obj->AddComponent<game::iPhoneXVignette>();
    // The reference can still be asked once the object is gone, which the raw pointer cannot.
    engine::Ref<engine::GameObject> ref(obj);
    Frame();
    EXPECT_FALSE(ref.alive());
}

} // namespace
