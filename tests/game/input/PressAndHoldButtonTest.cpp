#include "game/input/PressAndHoldButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"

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
};

// The action runs on the press, then after each wait the curve gives for the repeat's
// index; the hold time starts at 0.01, so each wait ends on the frame that passes it.
TEST_F(PressAndHoldButtonTest, RepeatsSpeedUpAlongTheCurve) {
    EXPECT_EQ(button->eventsCalled, -1);
    button->OnPointerDown();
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
        void (PressAndHoldButton::*end)();
    };
    const Case cases[] = {
        {"pointer up", &PressAndHoldButton::OnPointerUp},
        {"pointer left the button", &PressAndHoldButton::OnPointerExit},
        {"cancelled", &PressAndHoldButton::ForceCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        frame = 0;
        button->OnPointerDown();
        Frames(3); // 0.385 s held: the first repeat would come at 0.5 s
        (button->*c.end)();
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
    button->OnPointerDown();
    Frames(4);
    EXPECT_EQ(fired, (std::vector<int>{0, 4}));
    EXPECT_EQ(button->eventsCalled, -1);
    EXPECT_EQ(button->timeButtonHeldFor, -1);
    Frames(6);
    EXPECT_EQ(fired.size(), 2u);
}

} // namespace
