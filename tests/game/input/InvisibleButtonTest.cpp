/*
 * Builds a full-screen button whose image is hidden and checks which taps reach it. The fixture's
 * subscriber counts clicks, and each tap goes through the scripted finger and the interface event
 * system, so covering elements and the interactable flag matter just as they do in a running
 * scene. Elements need one frame after they are built, because their start steps run in it.
 */
#include "game/input/InvisibleButton.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/input/InputTestSupport.h"

using engine::Vec2;
using game::InvisibleButton;

namespace {

// A full-screen invisible button behind a bottom bar.
class InvisibleButtonTest : public input_test::InputSceneTest {
protected:
    void SetUp() override {
        InputSceneTest::SetUp();
        MakeInterface();
        engine::GameObject* go = MakeElement("TapAnywhere", {0, 0}, {540, 960});
        button = go->AddComponent<engine::Button>();
        invisible = go->AddComponent<InvisibleButton>();
        button->onClick.Subscribe([this] { ++clicks; });
        // Covers the lowest 100 pixels of the button, so a tap at y = 50 must land here and not
        // click.
        MakeElement("BottomBar", {0, 0}, {540, 100});
        Idle(1); // start steps
    }

    void Tap(Vec2 at) {
        // A new script counts its frames from 0 again, so one test can tap several times.
        script = engine::ScriptedInput{};
        script.At(0).Down(0, at).At(3).Up(0, at);
        RunScript();
        Idle(1);
    }

    engine::Button* button = nullptr;
    InvisibleButton* invisible = nullptr;
    int clicks = 0;
};

TEST_F(InvisibleButtonTest, StartHidesItsImage) {
    ASSERT_TRUE(invisible->image);
    EXPECT_FALSE(invisible->image->enabled());
    // Only the image is switched off; the component itself stays enabled, unlike in the case
    // without an image below.
    EXPECT_TRUE(invisible->enabled());
}

TEST_F(InvisibleButtonTest, FiresOncePerTapOnUncoveredScreen) {
    struct Case {
        const char* what;
        Vec2 at;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"open water", {270, 500}, true, 1},
        {"on the bar", {270, 50}, true, 0},
        {"not interactable", {270, 500}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->interactable = c.interactable;
        // The counter is shared by all cases, so each starts from zero.
        clicks = 0;
        Tap(c.at);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(InvisibleButtonTest, WithoutAnImageItSwitchesItselfOff) {
    engine::LogCapture log;
    engine::GameObject* go = scene.CreateGameObject("Bare", canvasObj);
    go->AddComponent<engine::RectTransform>();
    auto* bare = go->AddComponent<engine::Button>();
    auto* lonely = go->AddComponent<InvisibleButton>();
    int bareClicks = 0;
    bare->onClick.Subscribe([&] { ++bareClicks; });
    Idle(1);
    EXPECT_FALSE(lonely->enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "needs a Button and an Image"));
    // The tap still clicks the fixture's full-screen button once, which shows that the failed
    // component disturbs only itself.
    Tap({270, 500});
    EXPECT_EQ(bareClicks, 0);
    EXPECT_EQ(clicks, 1);
}

} // namespace
