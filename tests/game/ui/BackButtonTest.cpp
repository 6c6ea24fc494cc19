#include "game/ui/BackButton.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PanelTestSupport.h"

using game::Panel;
using game::PanelID;

namespace {

class BackButtonTest : public ui_test::PanelSceneTest {
protected:
    // A back button on the pause panel, shown now, and the tutorial overlay, shown only
    // when asked for.
    void Build(bool willWorkDuringFTUE, bool ftueVisible) {
        Begin();
        ftue = MakePanel(PanelID::FTUE, "FTUE");
        Panel* pause = MakePanel(PanelID::Pause, "Pause");
        engine::GameObject* go = scene.CreateGameObject("Back", &pause->gameObject());
        go->AddComponent<engine::RectTransform>();
        button = go->AddComponent<engine::Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        back = go->AddComponent<game::BackButton>();
        back->willWorkDuringFTUE = willWorkDuringFTUE;
        End();
        manager->EnableScreen(PanelID::Pause);
        if (ftueVisible) manager->EnableScreen(PanelID::FTUE);
    }

    Panel* ftue = nullptr;
    engine::Button* button = nullptr;
    game::BackButton* back = nullptr;
    int clicks = 0;
};

// What a back-key release does, by how long after the button appeared it comes, the
// tutorial overlay and the button's own switch.
TEST_F(BackButtonTest, ReleaseClicksTheButtonUnlessTooSoonCoveredOrOff) {
    struct Case {
        const char* what;
        int releaseFrame; // frames of 1/60 s after the button appeared
        bool ftueVisible;
        bool willWorkDuringFTUE;
        bool interactable;
        int expected;
    };
    const Case cases[] = {
        {"after the cooldown", 30, false, false, true, 1},
        {"within the first 0.25 s", 10, false, false, true, 0},
        {"tutorial showing", 30, true, false, true, 0},
        {"tutorial showing, button made for it", 30, true, true, true, 1},
        {"button not interactable", 30, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        Build(c.willWorkDuringFTUE, c.ftueVisible);
        button->interactable = c.interactable;
        // The key goes down one frame before the release frame.
        script.At(script.nextFrame() + c.releaseFrame - 1).Press(engine::KeyCode::Escape);
        Frames(c.releaseFrame + 5);
        EXPECT_EQ(clicks, c.expected);
        manager->DisableAllScreens(true);
        scene.Destroy(canvas);
        Frame();
    }
}

TEST_F(BackButtonTest, HeldKeyClicksOnlyOnRelease) {
    Build(false, false);
    script.At(30).Key(engine::KeyCode::Escape, true).At(40).Key(engine::KeyCode::Escape, false);
    Frames(40);
    EXPECT_EQ(clicks, 0);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BackButtonTest, WithoutAButtonItSwitchesItselfOff) {
    Begin();
    engine::GameObject* go = scene.CreateGameObject("Back");
    auto* lone = go->AddComponent<game::BackButton>();
    End();
    EXPECT_FALSE(lone->enabled());
}

} // namespace
