#include "game/ui/ScreenScroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/input/TouchGestures.h"
#include "game/ui/PanelTestSupport.h"

using game::Panel;
using game::PanelID;
using game::ScreenScroller;

namespace {

// Five strip screens side by side on the 540-pixel-wide screen, with the swipe recogniser.
class ScreenScrollerTest : public ui_test::PanelSceneTest {
protected:
    static constexpr PanelID kIds[5] = {PanelID::MainMenu, PanelID::CharacterSelect,
                                        PanelID::FishTank, PanelID::Shop, PanelID::Egg};

    void Build(PanelID start, bool settle = true) {
        engine::Screen::SetSize(540, 960);
        Begin();
        engine::GameObject* strip = scene.CreateGameObject("Strip", managerObj);
        auto* rt = strip->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        const char* names[5] = {"Menu", "Select", "Tank", "Shop", "Egg"};
        for (int i = 0; i < 5; ++i)
            screens.push_back(MakePanel(kIds[i], names[i], false, strip));
        engine::GameObject* go = scene.CreateGameObject("Scroller");
        gestures = go->AddComponent<game::TouchGestures>();
        scroller = go->AddComponent<ScreenScroller>();
        scroller->touchGestures = gestures;
        scroller->startPanel = start;
        for (Panel* p : screens)
            scroller->scrollPanelList.emplace_back(p);
        End();
        if (settle) Quiet();
        TakeTrace();
    }

    std::vector<int> EnabledScreens() const {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i)
            if (Enabled(screens[static_cast<size_t>(i)])) out.push_back(i);
        return out;
    }
    float LeftAnchor(int i) const {
        return screens[static_cast<size_t>(i)]
            ->gameObject()
            .GetComponent<engine::RectTransform>()
            ->anchorMin()
            .x;
    }
    // Every screen within `tol` of its resting place around the current one.
    bool AtRest(float tol = 0.002f) const {
        for (int i = 0; i < 5; ++i)
            if (std::abs(LeftAnchor(i) - static_cast<float>(i - scroller->currentPanelIndex)) > tol)
                return false;
        return true;
    }
    // Long enough for every fade to end.
    void Quiet() { Frames(30); }
    bool Settle() {
        return FramesUntil([&] { return !scroller->scrolling && scroller->offset == 0; }, 300);
    }
    // A horizontal drag of dx pixels over `frames` frames, then the lift.
    void Swipe(float dx, int frames = 6) {
        const float x0 = dx < 0 ? 450.0f : 90.0f;
        script.At(script.nextFrame()).Drag(0, {x0, 500}, {x0 + dx, 500}, frames);
        RunScript();
    }
    void RunScript() {
        while (!script.finished())
            Frame();
    }

    std::vector<Panel*> screens;
    game::TouchGestures* gestures = nullptr;
    ScreenScroller* scroller = nullptr;
};

TEST_F(ScreenScrollerTest, StartsOnTheStartScreenWithItsNeighboursAtRest) {
    Build(PanelID::FishTank);
    EXPECT_EQ(scroller->currentPanelIndex, 2);
    EXPECT_EQ(scroller->GetCurrentPanel(), PanelID::FishTank);
    EXPECT_EQ(EnabledScreens(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(AtRest(0));
    EXPECT_EQ(ScreenScroller::Instance(), scroller);
    for (Panel* p : screens) {
        const auto* rt = p->gameObject().GetComponent<engine::RectTransform>();
        EXPECT_EQ(rt->anchorMin().y, 0);
        EXPECT_EQ(rt->anchorMax().y, 1);
        EXPECT_EQ(rt->anchorMax().x - rt->anchorMin().x, 1);
    }
}

// Screens 0-4, screen 0 current: a jump to screen 3 first shows 2 and 3, then the
// neighbourhood rule hides 0 and 1 and shows 4; the strip then slides.
TEST_F(ScreenScrollerTest, AJumpShowsThePassedScreensThenKeepsTheNeighbourhood) {
    Build(PanelID::MainMenu);
    ASSERT_EQ(EnabledScreens(), (std::vector<int>{0, 1}));
    ASSERT_EQ(scroller->prevPanelIndex, 0);
    scroller->SetCurrentPanel(PanelID::Shop);
    EXPECT_EQ(TakeTrace(),
              (std::vector<std::string>{"Tank.on", "Shop.on", "Menu.off", "Select.off", "Egg.on"}));
    EXPECT_EQ(scroller->currentPanelIndex, 3);
    EXPECT_EQ(scroller->prevPanelIndex, 3);
    EXPECT_TRUE(scroller->scrolling);
    EXPECT_FALSE(AtRest());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(AtRest());
    EXPECT_TRUE(TakeTrace().empty()) << "the neighbourhood was already right";
    Quiet();
    EXPECT_EQ(EnabledScreens(), (std::vector<int>{2, 3, 4}));
}

// Two jumps closer together than a fade: the screen that was on its way out is shown again.
TEST_F(ScreenScrollerTest, AQuickSecondJumpBringsBackAScreenThatWasFadingOut) {
    Build(PanelID::MainMenu);
    scroller->SetCurrentPanel(PanelID::Shop); // 0 and 1 start fading out
    Frames(2);
    scroller->SetCurrentPanel(PanelID::CharacterSelect);
    Frames(20); // the fades are over, the slide is not
    ASSERT_TRUE(scroller->scrolling);
    EXPECT_EQ(scroller->currentPanelIndex, 1);
    EXPECT_EQ(EnabledScreens(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Alpha(screens[1]), 1) << "the screen sliding in is shown";
}

TEST_F(ScreenScrollerTest, SlideGlidesFastFirstThenGently) {
    Build(PanelID::MainMenu);
    scroller->SetCurrentPanel(PanelID::CharacterSelect);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Frame();
        xs.push_back(LeftAnchor(1));
    }
    // Each frame covers the same share of what is left: steps shrink toward the target 0.
    EXPECT_LT(xs[0], 1);
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_LT(xs[i], xs[i - 1]);
        EXPECT_GT(xs[i], 0);
    }
    EXPECT_GT(xs[0] - xs[1], xs[2] - xs[3]);
}

TEST_F(ScreenScrollerTest, AnUnknownScreenKeepsTheCurrentOne) {
    Build(PanelID::FishTank);
    scroller->SetCurrentPanel(PanelID::Pause);
    EXPECT_EQ(scroller->currentPanelIndex, 2);
    EXPECT_EQ(EnabledScreens(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Settle());
}

// Swipes move one screen; beyond the first or last they change nothing.
TEST_F(ScreenScrollerTest, SwipesMoveToTheNeighbourWithinTheStrip) {
    struct Case {
        const char* what;
        PanelID start;
        float dx; // pixels; 300 is more than a quarter of the screen
        int expected;
    };
    const Case cases[] = {
        {"left from the middle", PanelID::FishTank, -300, 3},
        {"right from the middle", PanelID::FishTank, 300, 1},
        {"left on the last", PanelID::Egg, -300, 4},
        {"right on the first", PanelID::MainMenu, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screens.clear();
        Build(c.start);
        Swipe(c.dx);
        ASSERT_TRUE(Settle());
        Quiet();
        EXPECT_EQ(scroller->currentPanelIndex, c.expected);
        EXPECT_TRUE(AtRest());
        std::vector<int> expectedOn;
        for (int i = c.expected - 1; i <= c.expected + 1; ++i)
            if (i >= 0 && i < 5) expectedOn.push_back(i);
        EXPECT_EQ(EnabledScreens(), expectedOn);
        scene.Destroy(canvas);
        scene.Destroy(&scroller->gameObject());
        Frame();
    }
}

TEST_F(ScreenScrollerTest, TheStripFollowsADragAndSpringsBackWithoutASwipe) {
    Build(PanelID::MainMenu);
    // Rightward on the first screen: the strip follows.
    script.At(script.nextFrame()).Down(0, {100, 500}).Wait(1).MoveTo(0, {154, 500});
    RunScript();
    Frame();
    EXPECT_NEAR(scroller->offset, 0.1f, 1e-4f);
    EXPECT_NEAR(LeftAnchor(0), 0.1f, 1e-4f);
    EXPECT_NEAR(LeftAnchor(1), 1.1f, 1e-4f);
    EXPECT_NEAR(scroller->targetMinPosX, 4.1f, 1e-4f) << "the last screen's place";
    EXPECT_FALSE(scroller->scrolling);
    // A short, quick release is no swipe: back to rest.
    script.At(script.nextFrame()).Up(0, {154, 500});
    RunScript();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(scroller->currentPanelIndex, 0);
    EXPECT_TRUE(AtRest());
}

TEST_F(ScreenScrollerTest, ALeftwardDragOnTheLastScreenLeavesTheStripStill) {
    Build(PanelID::Egg);
    script.At(script.nextFrame()).Down(0, {400, 500}).Wait(1).MoveTo(0, {250, 500});
    RunScript();
    Frames(2);
    EXPECT_EQ(scroller->offset, 0);
    EXPECT_TRUE(AtRest(0));
}

TEST_F(ScreenScrollerTest, SwitchedOffOrFrozenStripsIgnoreTheFinger) {
    Build(PanelID::FishTank);
    scroller->scrollEnabled = false;
    Swipe(-300);
    Settle();
    EXPECT_EQ(scroller->currentPanelIndex, 2);

    scroller->scrollEnabled = true;
    scroller->forceDisableScroll = true;
    Swipe(-300);
    Frames(3);
    EXPECT_EQ(scroller->currentPanelIndex, 2);
    EXPECT_EQ(scroller->offset, 0);
    scroller->EnableCurrentAndNeighbours();
    Quiet();
    EXPECT_EQ(EnabledScreens(), std::vector<int>{2}) << "a frozen strip keeps only its screen";
}

TEST_F(ScreenScrollerTest, DisableAllScreensHidesEveryEnabledStripScreen) {
    Build(PanelID::FishTank);
    scroller->DisableAllScreens();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Select.off", "Tank.off", "Shop.off"}));
    EXPECT_TRUE(FramesUntil([&] { return EnabledScreens().empty(); }, 60));
}

// A round started (play tapped) while the strip is still sliding to the main menu: the
// slide's arrival must not bring the menus back under the round, where a later tap could
// press their hidden buttons.
TEST_F(ScreenScrollerTest, DisableAllScreensDuringASlideKeepsTheScreensOff) {
    Build(PanelID::Shop);
    scroller->SetCurrentPanel(PanelID::MainMenu);
    Frames(2);
    ASSERT_TRUE(scroller->scrolling);
    scroller->scrollEnabled = false;
    scroller->DisableAllScreens();
    Frames(300); // long past the slide's arrival and every fade
    EXPECT_EQ(EnabledScreens(), std::vector<int>{});
    EXPECT_FALSE(scroller->scrolling);
}

TEST(ScreenScrollerHelpers, FastApproximatelyIncludesTheThreshold) {
    EXPECT_TRUE(ScreenScroller::FastApproximately(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(ScreenScroller::FastApproximately(-2.0f, -2.0005f, 0.001f));
    EXPECT_FALSE(ScreenScroller::FastApproximately(0.0f, 0.01f, 0.001f));
}

} // namespace
