/*
 * Checks the text of the round clock label, first through the formatter alone and then in a scene
 * whose controller drives the clock.
 */
#include "game/economy/GetGameTime.h"

#include <gtest/gtest.h>

#include <string>

#include "EconomyTestSupport.h"
#include "game/core/GameController.h"

using game::GetGameTime;

namespace {

TEST(GetGameTimeFormat, TwoIntegerDigitsAtLeastAndExactlyTwoDecimals) {
    // The two-digit minimum leaves out the sign, so -5.5 gives "-05.50". Rounding may carry into
    // the whole part: 9.999 becomes "10.00".
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00.00"},  {5.5f, "05.50"},    {9.999f, "10.00"},         {12.345f, "12.35"},
        {59.0f, "59.00"}, {123.4f, "123.40"}, {100000.25f, "100000.25"}, {-5.5f, "-05.50"},
    };
    std::string out;
    for (const auto& [seconds, expected] : cases) {
        GetGameTime::Format(seconds, out);
        EXPECT_EQ(out, expected) << seconds;
    }
}

class GetGameTimeTest : public economy_test::SceneTest {};

// The label follows the round clock, which runs only in the Game mode.
TEST_F(GetGameTimeTest, ShowsTheRoundClockEachFrame) {
    scene.CreateGameObject("GameController")->AddComponent<game::GameController>();
    auto* label = scene.CreateGameObject("Time")->AddComponent<GetGameTime>();
    scene.Step(0.5f);
    EXPECT_EQ(label->text(), "00.00");

    // The 0.5 seconds stepped before this line must not count: ten steps of 0.25 give 2.5, not
    // 3.0.
    game::GameController::SetCurrentState(game::GameStates::Game);
    for (int i = 0; i < 10; ++i)
        scene.Step(0.25f);
    EXPECT_FLOAT_EQ(game::GameController::GetGameTime(), 2.5f);
    EXPECT_EQ(label->text(), "02.50");
}

} // namespace
