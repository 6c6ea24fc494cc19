/*
 * Plays scripted touches on a button that has a box collider and counts the clicks it raises. A
 * touch goes from screen pixels through a camera to a world point, which is tested against the
 * box; pressing and releasing there makes a click if the button is enabled, interactable and not
 * covered by interface it has to respect. SetUp makes the camera before the button, which picks it
 * up at creation, and the tests then vary one condition at a time.
 */
#include "game/input/Collider2DButton.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/LinkFakes.h"
#include "game/input/InputTestSupport.h"

using engine::Vec2;
using engine::Vec3;
using game::Collider2DButton;

namespace {

// A unit box button at the world origin, seen by an orthographic main camera of half
// height 5 on a 540 x 960 screen: 96 pixels per unit, the box spans pixels 222..318 across
// and 432..528 up, centred on the screen's middle (270, 480).
class Collider2DButtonTest : public input_test::InputSceneTest {
protected:
    // Relative to the middle of the screen this is 10 / 96, about 0.1 units each way, well inside
    // the half unit the box reaches. The other point is 130 / 96, about 1.35 units to the right,
    // and misses it.
    static constexpr Vec2 kOnBox{280, 490};
    static constexpr Vec2 kOffBox{400, 490};

    void SetUp() override {
        InputSceneTest::SetUp();
        // A negative index means that the sound is not registered yet; the check avoids
        // registering it again for each test.
        if (engine::Audio::FindItem("UI_Select") < 0) {
            engine::Audio::RegisterCategory("SFX", 1);
            engine::Audio::RegisterItem({"UI_Select", "SFX", 1, false, 1});
        }
        mainCam = MakeCamera("Main Camera", {0, 0, -10});
        mainCam->gameObject().tag = "MainCamera";
        mainCam->SetEnabled(false); // the registry picks the tag up when it is enabled
        mainCam->SetEnabled(true);

        engine::GameObject* go = scene.CreateGameObject("Crab");
        box = go->AddComponent<engine::BoxCollider2D>();
        button = go->AddComponent<Collider2DButton>();
        button->col = box;
        // The interface check is off by default, so only the test that turns it on depends on what
        // lies over the box.
        button->shouldIgnoreUI = true;
        button->OnClick.Subscribe([this] { ++clicks; });
    }

    engine::Camera* MakeCamera(const char* name, Vec3 pos) {
        engine::GameObject* go = scene.CreateGameObject(name);
        go->transform().SetPosition(pos);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
        return cam;
    }

    // Press at one point, release at another, a few frames apart.
    void PressAndRelease(Vec2 down, Vec2 up) {
        // A new script replaces the old one, so that a test can press several times without
        // replaying earlier touches.
        script = engine::ScriptedInput{};
        script.At(0).Down(0, down).At(2).MoveTo(0, up).At(3).Up(0, up);
        RunScript();
        Idle(1);
    }

    engine::Camera* mainCam = nullptr;
    engine::BoxCollider2D* box = nullptr;
    Collider2DButton* button = nullptr;
    int clicks = 0;
};

TEST_F(Collider2DButtonTest, ClicksOnlyWhenPressedAndReleasedOnTheCollider) {
    struct Case {
        const char* what;
        Vec2 down, up;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"on, on", kOnBox, kOnBox, true, 1},
        {"on, released off", kOnBox, kOffBox, true, 0},
        {"off, released on", kOffBox, kOnBox, true, 0},
        {"not interactable", kOnBox, kOnBox, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        engine::Audio::Stop("UI_Select");
        button->interactable = c.interactable;
        PressAndRelease(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(engine::Audio::IsPlaying("UI_Select"), c.clicks > 0);
        EXPECT_FALSE(button->isPressed);
    }
}

TEST_F(Collider2DButtonTest, PressIsHeldUntilTheRelease) {
    // Two frames run while the finger is still down, which shows the held state; the rest of the
    // script then lifts it off the box, and that ends the press without a click.
    script.At(0).Down(0, kOnBox).At(3).Up(0, kOffBox);
    Frames(2);
    EXPECT_TRUE(button->isPressed);
    RunScript();
    EXPECT_FALSE(button->isPressed);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Collider2DButtonTest, ListensOnlyWhileEnabled) {
    button->SetEnabled(false);
    PressAndRelease(kOnBox, kOnBox);
    EXPECT_EQ(clicks, 0);
    button->SetEnabled(true);
    PressAndRelease(kOnBox, kOnBox);
    EXPECT_EQ(clicks, 1);
}

// Which camera turns the touch into a world point: the tank's when it has one, else the
// main camera taken at creation, else none and the point is the world origin.
TEST_F(Collider2DButtonTest, TouchGoesThroughTheTankCameraWhenThereIsOne) {
    engine::Camera* tankCam = MakeCamera("Tank Camera", {100, 0, -10});
    struct Case {
        const char* what;
        bool hook;
        bool hookHasCamera;
        bool mainCamera;
        Vec3 boxAt;
        Vec2 touch;
        int clicks;
    };
    // Through the tank camera at x = 100 the touch lands near (100.1, 0.1), so a box at 100 is hit
    // and a box at the origin is missed. With no camera the pixel does not matter: the point is
    // the origin, so even the off-box touch clicks a box there, while a box at x = 3 spans 2.5 to
    // 3.5 and is missed.
    const Case cases[] = {
        {"tank camera", true, true, true, {100, 0, 0}, kOnBox, 1},
        {"tank camera, box where the main camera looks", true, true, true, {0, 0, 0}, kOnBox, 0},
        {"tank without a camera", true, false, true, {0, 0, 0}, kOnBox, 1},
        {"no tank", false, false, true, {0, 0, 0}, kOnBox, 1},
        {"no camera: origin", false, false, false, {0, 0, 0}, kOffBox, 1},
        {"no camera: box elsewhere", false, false, false, {3, 0, 0}, kOnBox, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hook is static and stays set from row to row, so it is cleared first. It refers to
        // the local cases; the last rows install none, so none is left when the test ends.
        game_test::Links::tankCamera = nullptr;
        if (c.hook)
            game_test::Links::tankCamera = [&c, tankCam]() -> engine::Camera* {
                return c.hookHasCamera ? tankCam : nullptr;
            };
        button->mainCamera = c.mainCamera ? mainCam : nullptr;
        box->transform().SetPosition(c.boxAt);
        clicks = 0;
        PressAndRelease(c.touch, c.touch);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// An interface element over the touch blocks the press unless the button ignores the UI.
TEST_F(Collider2DButtonTest, InterfaceOverTheTouchBlocksThePressUnlessIgnored) {
    MakeInterface();
    // The banner covers pixels 250 to 310 across and 470 to 510 up, so it lies over (280, 490).
    // The touch at (230, 440) is outside it but still on the box, which starts at 222 and 432.
    MakeElement("Banner", {250, 470}, {310, 510});
    struct Case {
        const char* what;
        bool ignoreUI;
        Vec2 touch;
        int clicks;
    };
    const Case cases[] = {
        {"under the banner", false, kOnBox, 0},
        {"under the banner, UI ignored", true, kOnBox, 1},
        {"beside the banner", false, {230, 440}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->shouldIgnoreUI = c.ignoreUI;
        clicks = 0;
        PressAndRelease(c.touch, c.touch);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(Collider2DButtonTest, TakesTheMainCameraAtCreation) {
    EXPECT_EQ(button->mainCamera.get(), mainCam);
}

} // namespace
