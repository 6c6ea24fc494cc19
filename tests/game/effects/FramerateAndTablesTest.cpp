/*
 * Checks the on-screen frame rate readout and the lookup tables of colors, gradients and curves.
 * The readout tests feed frames whose game time and real time can differ, then read the label
 * text, its rectangles and the GUI labels drawn. They also cover the debug key and the rule that
 * only one readout exists at a time. The table tests compare sample colors at compile time and ask
 * the lighting master for both known and out-of-range entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "game/effects/ColorDefs.h"
#include "game/effects/DrawHelper.h"
#include "game/effects/EffectsTestSupport.h"
#include "game/effects/Framerate.h"
#include "game/effects/Lighting2DMaster.h"
#include "game/effects/ResolutionDownscaler.h"

using effects_test::EffectsSceneTest;
using game::Framerate;

// Evaluated by the compiler, so a wrong value in either sample stops the build rather than failing
// a test.
static_assert(game::ColorDefs::AliceBlue == engine::Color32{240, 248, 255, 255});
static_assert(game::ColorDefs::RebeccaPurple == engine::Color32{102, 51, 153, 255});

namespace {

class FramerateTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        // The label rectangle depends on the screen width, so it is fixed here: 0.08 * 500 = 40.
        engine::Screen::SetSize(500, 900);
        obj = Make("Framerate");
        fps = obj->AddComponent<Framerate>();
    }
    // One frame of `dt` game time that took `realDt` of real time.
    void RealFrame(float dt, float realDt) { scene.Step(dt, realDt); }

    engine::GameObject* obj = nullptr;
    Framerate* fps = nullptr;
};

TEST_F(FramerateTest, LabelShowsRecentAndOverallRatesEveryInterval) {
    // Real frame times that are exact in binary, so the interval ends on a known frame.
    RealFrame(kDt, 1.0f / 64);
    EXPECT_EQ(fps->labelRect(), (engine::Rect{40, 0, 64, 64})) << "at 0.08 of the width";
    EXPECT_EQ(fps->shadowRect(), (engine::Rect{38, 2, 64, 64})) << "2 left, 2 down";
    EXPECT_TRUE(fps->label().empty());

    // With the frame above this makes 32 frames, exactly 0.5 s, and the label is still empty. The
    // next frame fills it.
    for (int i = 0; i < 31; ++i)
        RealFrame(kDt, 1.0f / 64);
    EXPECT_TRUE(fps->label().empty()) << "not before half a second";
    RealFrame(kDt, 1.0f / 64);
    EXPECT_EQ(fps->label(), "64.0\n64.0");

    // Slow real frames: the recent rate drops, the overall one lags behind it.
    for (int i = 0; i < 8; ++i)
        RealFrame(kDt, 1.0f / 16);
    // The recent rate is 8 frames in 0.5 s. The overall rate is 40 frames in 1 s: 32 fast ones
    // plus these 8. The very first frame is not counted; with it the result would be 41 / 1.0156,
    // or 40.4.
    EXPECT_EQ(fps->label(), "16.0\n40.0");
}

TEST_F(FramerateTest, DrawsOnlyWhileShownBlackShadowFirstThenYellow) {
    for (int i = 0; i < 31; ++i)
        Frame();
    EXPECT_TRUE(engine::GUI::labels().empty());
    fps->Toggle();
    // A color the readout does not use, so the check further down can tell whether the shared GUI
    // color was put back after drawing.
    engine::GUI::color = engine::Color::green;
    Frame();
    const auto labels = engine::GUI::labels();
    ASSERT_EQ(labels.size(), 2u);
    // Later labels cover earlier ones, so the shadow has to come first for the yellow text to stay
    // readable.
    EXPECT_EQ(labels[0].rect, fps->shadowRect());
    EXPECT_EQ(labels[0].color, engine::Color::black);
    EXPECT_EQ(labels[1].rect, fps->labelRect());
    EXPECT_EQ(labels[1].color, engine::Color::yellow);
    for (const auto& l : labels) {
        EXPECT_EQ(l.text, fps->label());
        EXPECT_FLOAT_EQ(l.fontSize, 20);
    }
    EXPECT_EQ(engine::GUI::color, engine::Color::green) << "the shared style is left as found";
    fps->Toggle();
    Frame();
    EXPECT_TRUE(engine::GUI::labels().empty());
}

TEST_F(FramerateTest, DebugKeyTogglesTheDisplayInDebugBuildsOnly) {
    Frame();
    // A key event is fed, BeginFrame takes it into the input state, and only then does the scene
    // frame let the readout see it. The order matters for each press below.
    engine::Input::FeedKey(Framerate::kToggleKey, true);
    engine::Input::BeginFrame(kDt);
    Frame();
#ifdef FINFEAST_DEBUG_BUILD
    EXPECT_TRUE(fps->showing);
#else
    EXPECT_FALSE(fps->showing);
#endif
    // The release makes the next press count as a new one.
    engine::Input::FeedKey(Framerate::kToggleKey, false);
    engine::Input::BeginFrame(kDt);
    Frame();
    engine::Input::FeedKey(Framerate::kToggleKey, true);
    engine::Input::BeginFrame(kDt);
    Frame();
    // Holds in both kinds of build: the second press hides what the first one showed, or neither
    // press did anything.
    EXPECT_FALSE(fps->showing);
}

TEST_F(FramerateTest, ASecondReadoutRemovesItsObject) {
    engine::GameObject* second = Make("Framerate2");
    second->AddComponent<Framerate>();
    // A Ref can be asked whether its object still exists, which a plain pointer cannot once the
    // object is destroyed.
    engine::Ref<engine::GameObject> ref(second);
    Frame();
    EXPECT_FALSE(ref.alive());
    // The first readout stays the instance, and destroying it clears the pointer instead of
    // leaving it dangling.
    EXPECT_EQ(Framerate::Instance(), fps);
    scene.Destroy(obj);
    Frame();
    EXPECT_EQ(Framerate::Instance(), nullptr);
}

TEST_F(EffectsSceneTest, LightingTablesFallBackForUnknownValues) {
    engine::GameObject* obj = Make("Lighting");
    // Nothing is asserted about these two components; they only have to get through being added
    // and the frame at the end.
    obj->AddComponent<game::ResolutionDownscaler>();
    obj->AddComponent<game::DrawHelper>();
    auto* l = obj->AddComponent<game::Lighting2DMaster>();
    EXPECT_EQ(game::Lighting2DMaster::Inst(), l);
    l->hitGradient = engine::Gradient::TwoColor(engine::Color::red, engine::Color::white);
    l->curveFlash = engine::Curve::Linear(0, 1, 1, 0);
    // Addresses are compared, so the getters must return the master's own fields and not copies.
    EXPECT_EQ(&l->GetGradient(game::LightingGradients::Hit), &l->hitGradient);
    EXPECT_EQ(&l->GetGradient(game::LightingGradients::Death), &l->deathGradient);
    // Values outside the enum fall back to the normal gradient, and for curves to the linear one,
    // which gives 0.25 at 0.25.
    EXPECT_EQ(&l->GetGradient(static_cast<game::LightingGradients>(7)), &l->normalGradient);
    EXPECT_EQ(&l->GetCurve(game::LightingCurves::CurveFlash), &l->curveFlash);
    EXPECT_EQ(&l->GetCurve(game::LightingCurves::CurveConstant), &l->curveConstant);
    EXPECT_EQ(&l->GetCurve(static_cast<game::LightingCurves>(-1)), &l->curveLinearUp);
    EXPECT_FLOAT_EQ(l->GetCurve(static_cast<game::LightingCurves>(42)).Evaluate(0.25f), 0.25f);
    Frame();
}

} // namespace
