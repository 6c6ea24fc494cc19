#include "game/input/PressAndHoldButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/PointerEventData.h"
#include "game/input/InputTestSupport.h"

using game::PressAndHoldButton;

namespace {

// A button whose repeats wait 0.5 s, then 0.25 s, then 0.125 s from then on, in frames of
// 1/8 s so every wait ends on a frame.
class PressAndHoldButtonTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.125f;

    void SetUp() override {
        button = scene.CreateGameObject("Button")->AddComponent<PressAndHoldButton>();
        button->timeBetweenEvents = engine::Curve{{0, 0.5f}, {1, 0.25f}, {2, 0.125f}};
        button->OnEvent.Subscribe([this] { fired.push_back(frame); });
        Frame(); // started
        frame = 0;
        fired.clear();
    }
    void Frame() {
        ++frame;
        scene.Step(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    engine::Scene scene;
    PressAndHoldButton* button = nullptr;
    int frame = 0;
    std::vector<int> fired; // frame numbers of the actions
    engine::PointerEventData pointer;
};

// The action runs on the press, then after each wait the curve gives for the repeat's
// index; the hold time starts at 0.01, so each wait ends on the frame that passes it.
TEST_F(PressAndHoldButtonTest, RepeatsSpeedUpAlongTheCurve) {
    EXPECT_EQ(button->eventsCalled, -1);
    button->OnPointerDown(pointer);
    EXPECT_EQ(button->eventsCalled, 0);
    EXPECT_FLOAT_EQ(button->timeButtonHeldFor, 0.01f);
    Frames(9);
    EXPECT_EQ(fired, (std::vector<int>{0, 4, 6, 7, 8, 9}));
    EXPECT_EQ(button->eventsCalled, 5);
}

// However the hold ends, it ends at once and the button is idle again.
TEST_F(PressAndHoldButtonTest, ReleaseBeforeTheFirstRepeatActsOnce) {
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"pointer up", [this] { button->OnPointerUp(pointer); }},
        {"pointer left the button", [this] { button->OnPointerExit(pointer); }},
        {"cancelled", [this] { button->ForceCancel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        frame = 0;
        button->OnPointerDown(pointer);
        Frames(3); // 0.385 s held: the first repeat would come at 0.5 s
        c.end();
        EXPECT_EQ(button->timeButtonHeldFor, -1);
        EXPECT_EQ(button->eventsCalled, -1);
        Frames(10);
        EXPECT_EQ(fired, (std::vector<int>{0}));
    }
}

TEST_F(PressAndHoldButtonTest, ActionThatCancelsTheHoldLeavesTheButtonIdle) {
    // Cancels on the first repeat (the press itself runs before the hold is counted).
    button->OnEvent.Subscribe([this] {
        if (button->eventsCalled >= 0) button->ForceCancel();
    });
    button->OnPointerDown(pointer);
    Frames(4);
    EXPECT_EQ(fired, (std::vector<int>{0, 4}));
    EXPECT_EQ(button->eventsCalled, -1);
    EXPECT_EQ(button->timeButtonHeldFor, -1);
    Frames(6);
    EXPECT_EQ(fired.size(), 2u);
}

// Through the interface event system: the finger going down on the element starts the
// hold, sliding off it ends the hold.
class PressAndHoldThroughInterfaceTest : public input_test::InputSceneTest {};

TEST_F(PressAndHoldThroughInterfaceTest, FingerOnTheElementHoldsAndSlidingOffStops) {
    MakeInterface();
    engine::GameObject* go = MakeElement("Plus", {100, 100}, {200, 200});
    auto* button = go->AddComponent<PressAndHoldButton>();
    button->timeBetweenEvents = engine::Curve::Constant(0.25f);
    int fired = 0;
    button->OnEvent.Subscribe([&] { ++fired; });

    script.At(0).Down(0, {150, 150});
    script.At(40).MoveTo(0, {400, 400});
    script.At(90).Up(0, {400, 400});
    Frame();
    EXPECT_EQ(fired, 1);
    Frames(30); // held about half a second: repeats at 0.25 s and 0.5 s
    EXPECT_EQ(fired, 3);
    RunScript(); // off the element before the 0.75 s repeat
    EXPECT_EQ(button->eventsCalled, -1);
    EXPECT_EQ(fired, 3);
}

} // namespace
