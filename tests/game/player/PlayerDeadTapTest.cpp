// A tap while the fish lies dead in a running round starts the next round at once, but not
// within the round clock's first 0.1 s: the tap that started the round must not also end the
// next one. A finger that went down inside that window and is still held later does not
// count either; only a fresh press does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "game/player/PlayerTestSupport.h"

using namespace player_test;
using game::GameController;
using game::GameStates;
using PS = game::Player::PlayerStates;

namespace {

class PlayerDeadTapTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Build();
        StartRound(); // the round clock starts at 0
        player->SetHealth(0);
        ASSERT_EQ(player->currentState(), PS::Dead);
        // Back in a running round, the clock where the death stopped it.
        GameController::SetCurrentState(GameStates::Game);
    }
    void InputFrame() {
        engine::Input::BeginFrame(kDt);
        Frame();
    }
    void Down() {
        engine::Input::FeedPointerDown(0, {10, 10});
        InputFrame();
    }
    void Up() {
        engine::Input::FeedPointerUp(0, {10, 10});
        InputFrame();
    }
    void IdleFrames(int n) {
        for (int i = 0; i < n; ++i)
            InputFrame();
    }
};

struct TapCase {
    const char* name;
    int framesBefore; // 1/60 s frames of round clock before the finger goes down
    bool restarts;
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerDeadTapTimingTest : public PlayerDeadTapTest,
                                public ::testing::WithParamInterface<TapCase> {};

TEST_P(PlayerDeadTapTimingTest, OnlyATapAfterTheFirstTenthOfASecondRestarts) {
    IdleFrames(GetParam().framesBefore);
    Down();
    Up();
    EXPECT_EQ(player->currentState() == PS::InWater, GetParam().restarts);
}

INSTANTIATE_TEST_SUITE_P(Taps, PlayerDeadTapTimingTest,
                         ::testing::Values(TapCase{"AtOnce", 0, false}, TapCase{"At50ms", 3, false},
                                           TapCase{"At150ms", 9, true},
                                           TapCase{"AtOneSecond", 60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDeadTapTest, AFingerHeldFromInsideTheWindowNeedsAFreshPress) {
    Down();
    IdleFrames(30); // held well past the window
    EXPECT_GT(GameController::GetGameTime(), 0.1f);
    Up();
    EXPECT_EQ(player->currentState(), PS::Dead);
    Down();
    Up();
    EXPECT_EQ(player->currentState(), PS::InWater);
}

} // namespace
