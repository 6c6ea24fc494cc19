#include "game/input/JoyStick.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/input/InputTestSupport.h"

using engine::Vec2;
using game::JoyStick;

namespace {

// The stick on a 540 x 960 screen: a 200 x 200 base (so one movement unit is 100 pixels)
// with a 40 x 40 knob that may travel half a unit; the top fifth of the screen does not
// steer.
class JoyStickTest : public input_test::InputSceneTest {
protected:
    void SetUp() override {
        InputSceneTest::SetUp();
        engine::GameObject* baseGo = scene.CreateGameObject("StickBase");
        base = baseGo->AddComponent<engine::RectTransform>();
        base->SetSizeDelta({200, 200});
        engine::GameObject* knobGo = scene.CreateGameObject("Knob", baseGo);
        knob = knobGo->AddComponent<engine::RectTransform>();
        knob->SetSizeDelta({40, 40});

        stick = scene.CreateGameObject("JoyStick")->AddComponent<JoyStick>();
        stick->foregroundJoystick = knob;
        stick->maxRangeFromCentre = 0.5f;
        stick->maxScreenPos = 0.2f;
        JoyStick::OnAxisChange.Subscribe([this](Vec2 a) { axes.push_back(a); });
        Idle(1); // the stick's start step
    }

    static void ExpectAxes(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].x, want[i].x, 1e-5f);
            EXPECT_NEAR(got[i].y, want[i].y, 1e-5f);
        }
    }

    engine::RectTransform* base = nullptr;
    engine::RectTransform* knob = nullptr;
    JoyStick* stick = nullptr;
    std::vector<Vec2> axes;
};

TEST_F(JoyStickTest, StartsHiddenWithHalfTheBaseAsMovementUnit) {
    EXPECT_EQ(JoyStick::instance(), stick);
    EXPECT_FALSE(stick->IsShown());
    EXPECT_EQ(stick->movementRect, Vec2(100, 100));
    EXPECT_EQ(stick->screenRes, Vec2(540, 960));
}

// Moving steers; a finger held still raises nothing, so the fish keeps the last axis;
// lifting hides the stick and sends (0, 0).
TEST_F(JoyStickTest, HeldFingerKeepsTheLastAxisUntilItMovesOrLifts) {
    script.At(0).Down(0, {100, 100});
    script.At(2).MoveTo(0, {130, 100});
    script.At(8).MoveTo(0, {130, 140});
    script.At(10).Up(0, {130, 140});

    Frame();
    EXPECT_TRUE(stick->IsShown());
    EXPECT_EQ(stick->touchStart, Vec2(100, 100));
    Frames(2);
    ExpectAxes(axes, {{0.6f, 0}});
    EXPECT_NEAR(knob->anchorMin().x, 0.8f, 1e-5f);
    EXPECT_NEAR(knob->anchorMax().y, 0.5f, 1e-5f);
    Frames(5); // held still
    ExpectAxes(axes, {{0.6f, 0}});
    Frames(2);
    ExpectAxes(axes, {{0.6f, 0}, {0.6f, 0.8f}});
    EXPECT_TRUE(stick->IsShown());
    RunScript();
    ExpectAxes(axes, {{0.6f, 0}, {0.6f, 0.8f}, {0, 0}});
    EXPECT_FALSE(stick->IsShown());
    EXPECT_EQ(stick->realAxis, Vec2());
}

TEST_F(JoyStickTest, TouchInTheTopBandShowsTheStickButNeverSteers) {
    script.At(0).Down(0, {100, 900});
    script.At(1).MoveTo(0, {150, 900});
    script.At(3).MoveTo(0, {150, 700});
    script.At(5).Up(0, {150, 700});
    Frame();
    EXPECT_TRUE(stick->IsShown());
    Frame();
    EXPECT_FALSE(stick->IsShown());
    RunScript();
    ExpectAxes(axes, {{0, 0}});
}

// Far beyond the knob's range the origin is pulled after the finger, so turning back
// answers at once instead of first crossing the old origin.
TEST_F(JoyStickTest, OriginFollowsAFingerDraggedFarOut) {
    script.At(0).Down(0, {100, 100});
    script.At(1).MoveTo(0, {300, 100});
    script.At(2).MoveTo(0, {140, 100});
    Frames(2);
    // offset 2 units, 1.25 beyond the drag-after range of 0.75, times the 40-pixel knob.
    EXPECT_NEAR(stick->touchStart.x, 150, 1e-4f);
    EXPECT_NEAR(stick->touchStart.y, 100, 1e-4f);
    Frame();
    ExpectAxes(axes, {{1, 0}, {-0.2f, 0}});
}

TEST_F(JoyStickTest, ForcedValueShiftsTheOriginAgainstTheDirection) {
    script.At(0).Down(0, {270, 480});
    script.At(1).MoveTo(0, {270, 480 + 5});
    Frame();
    stick->ForceFoystickValue({0.1f, -0.05f});
    EXPECT_NEAR(stick->touchStart.x, 270 - 27, 1e-4f);
    EXPECT_NEAR(stick->touchStart.y, 480 + 24, 1e-4f);
    Frame();
    // (27, -19) pixels from the moved origin: the push along dir plus the finger's 5 up.
    ExpectAxes(axes, {{0.54f, -0.38f}});
}

// The stick as the game builds it: the base on the screen canvas, first placed low in the
// middle. Wherever the finger touches down, the base comes up centred under it (never at its
// built place over the fish), follows an origin dragged after the finger, and hides on lift.
class FloatingStickTest : public input_test::InputSceneTest {
protected:
    void SetUp() override {
        InputSceneTest::SetUp();
        MakeInterface();
        engine::GameObject* baseGo = scene.CreateGameObject("JoyStick", canvasObj);
        base = baseGo->AddComponent<engine::RectTransform>();
        base->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
        base->SetSizeDelta({200, 200}); // 100 pixels on this canvas
        engine::GameObject* knobGo = scene.CreateGameObject("Knob", baseGo);
        knob = knobGo->AddComponent<engine::RectTransform>();
        knob->SetSizeDelta({40, 40});
        stick = baseGo->AddComponent<JoyStick>();
        stick->foregroundJoystick = knob;
        stick->maxRangeFromCentre = 0.5f;
        stick->maxScreenPos = 0.1f;
        Idle(1);
    }
    Vec2 BaseCentre() const { return base->ScreenBounds().center(); }

    engine::RectTransform* base = nullptr;
    engine::RectTransform* knob = nullptr;
    JoyStick* stick = nullptr;
};

TEST_F(FloatingStickTest, BaseAppearsCentredUnderEachTouchDown) {
    const Vec2 touches[] = {{60, 80}, {400, 700}, {270, 192}, {500, 30}};
    int frame = 0;
    for (Vec2 at : touches) {
        script.At(frame).Down(0, at);
        script.At(frame + 2).Up(0, at);
        frame += 4;
    }
    for (Vec2 at : touches) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        Frame();
        ASSERT_TRUE(stick->IsShown());
        EXPECT_NEAR(BaseCentre().x, at.x, 0.01f);
        EXPECT_NEAR(BaseCentre().y, at.y, 0.01f);
        EXPECT_EQ(base->ScreenBounds().size(), Vec2(100, 100));
        // The knob starts in the middle of the base.
        EXPECT_NEAR(knob->ScreenBounds().center().x, at.x, 0.01f);
        Frames(2);
        EXPECT_FALSE(stick->IsShown());
        Frame();
    }
}

TEST_F(FloatingStickTest, BaseFollowsAnOriginDraggedAfterTheFinger) {
    script.At(0).Down(0, {100, 100});
    script.At(1).MoveTo(0, {125, 100}); // inside the range: the base stays
    script.At(2).MoveTo(0, {400, 100}); // far out: the origin and the base follow
    Frames(2);
    EXPECT_NEAR(BaseCentre().x, 100, 0.01f);
    Frame();
    EXPECT_GT(stick->touchStart.x, 100);
    EXPECT_NEAR(BaseCentre().x, stick->touchStart.x, 0.01f);
    EXPECT_NEAR(BaseCentre().y, 100, 0.01f);
}

} // namespace
