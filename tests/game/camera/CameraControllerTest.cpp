/*
 * Builds a small camera rig and checks how the controller measures the view, shakes, zooms and
 * switches the background camera. Zooming has two modes, chosen by moveCam: one changes the size
 * and field of view of both cameras, the other moves the main camera in depth and shifts clip
 * planes and fog with it. Targets are set through SetTargetOrtho and approached as frames are
 * stepped, while SetCurrentOrtho jumps at once. The visible rectangle and its enlarged companion
 * follow from the result and answer the visibility checks.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/GameTestScene.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraExtension.h"

using namespace engine;
using game::CameraController;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The rig as the scene builds it: a carrier, the main camera 10 units back (or 500 in depth
// mode) with the controller, the background camera as its first child. Screen 540 x 960.
class CameraControllerTest : public ::testing::Test {
protected:
    // The scene holds the objects; the pointers below are filled by Build and are null until a
    // test calls it.
    game_test::GameScene scene;
    GameObject* rig = nullptr;
    Camera* cam = nullptr;
    Camera* bg = nullptr;
    CameraController* cc = nullptr;

    // Must run before anything else in a test. moveCam selects the depth mode, z is the main
    // camera's starting depth, and a zoomSpeed of 0 turns gradual lens zoom off.
    void Build(bool moveCam, bool ortho, float z, float zoomSpeed = 2) {
        // Set before the controller exists, because it remembers these distances as its defaults
        // when it is created and later measures fog shifts from them.
        RenderSettings::fogStartDistance = 20;
        RenderSettings::fogEndDistance = 120;
        // The rig is created and configured between BeginLoad and EndLoad, so the background child
        // and the controller's fields are complete when loading ends. Tests read the measured view
        // right after that, without stepping a frame.
        scene.BeginLoad();
        rig = scene.CreateGameObject("CameraRig");
        GameObject* mainObj = scene.CreateGameObject("Main Camera", rig);
        mainObj->tag = "MainCamera";
        mainObj->transform().SetLocalPosition({0, 0, z});
        cam = mainObj->AddComponent<Camera>();
        cam->orthographic = ortho;
        cam->orthographicSize = 5;
        cam->fieldOfView = 40;
        GameObject* bgObj = scene.CreateGameObject("Background Camera", mainObj);
        bg = bgObj->AddComponent<Camera>();
        bg->orthographic = ortho;
        bg->orthographicSize = 5;
        bg->fieldOfView = 40;
        bg->cullingMask = Layers::Bit(Layers::NameToLayer("BG"));
        cc = mainObj->AddComponent<CameraController>();
        cc->moveCam = moveCam;
        cc->camZoomSpeed = zoomSpeed;
        scene.EndLoad();
    }
    // A dt of 0 still runs a step, which lets a test get the controller's start step over with
    // while no time passes.
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            scene.Step(dt);
    }
};

TEST_F(CameraControllerTest, CreationMeasuresTheViewAndFirstFrameCentresIt) {
    Build(false, true, -10);
    EXPECT_EQ(CameraController::instance(), cc);
    EXPECT_EQ(cc->GetCamera(), cam);
    EXPECT_EQ(cc->bg_cam.get(), bg);
    // The distance from the camera at z -10 to the plane z = 0, which is the depth used to turn
    // screen points into world points.
    EXPECT_FLOAT_EQ(cc->leftPos.z, 10);
    EXPECT_FLOAT_EQ(cc->rightPos.x, 540);
    // Half height 5, half width 5 * 540 / 960.
    EXPECT_NEAR(cc->realCamRect.width, 5.625f, 1e-4f);
    EXPECT_NEAR(cc->realCamRect.height, 10, 1e-4f);
    // 1.1 times, from the minimum corner, until the first frame step.
    EXPECT_NEAR(cc->camRect.width, 5.625f * 1.1f, 1e-4f);
    EXPECT_NEAR(cc->camRect.x, -2.8125f, 1e-4f);
    EXPECT_FLOAT_EQ(cc->defaultFogStart, 20);

    // Moving the carrier does not touch the rectangles by itself; the next frame recentres both on
    // the new position.
    rig->transform().SetLocalPosition({100, 50, 0});
    Frames(1);
    EXPECT_NEAR(cc->camRect.center().x, 100, 1e-4f);
    EXPECT_NEAR(cc->realCamRect.center().y, 50, 1e-4f);
    // The middle of the 540 x 960 screen, so it has to land on the carrier's position in the plane
    // z = 0.
    const Vec3 w = cc->GetWorldPos({270, 480});
    EXPECT_NEAR(w.x, 100, 1e-4f);
    EXPECT_NEAR(w.y, 50, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
}

TEST_F(CameraControllerTest, OverlappingShakesMergeIntoTheLongestAndStrongest) {
    Build(false, true, -10);
    cc->StartScreenShake(1, 0.75f);
    cc->StartScreenShake(0.1f, 0.3f);
    // Duration and strength are each merged by taking the larger, so the weaker second shake
    // changes neither.
    EXPECT_FLOAT_EQ(cc->currentShakeTimer, 1);
    EXPECT_FLOAT_EQ(cc->shakeMagnitude, 0.75f);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vec3 p = cam->transform().localPosition();
        // The displacement in x and y together stays within the magnitude, and the depth is never
        // shaken.
        EXPECT_LE(Vec2(p.x, p.y).Length(), 0.75f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, -10);
        moved = moved || p.x != 0 || p.y != 0;
    }
    EXPECT_TRUE(moved);
    // 65 frames in all, about 1.08 seconds, so the shake of 1 second is over. The position must be
    // back exactly, with no remainder of the random offsets.
    Frames(35);
    EXPECT_EQ(cam->transform().localPosition(), (Vec3{0, 0, -10}));
    // Must return to 0, or the strength of this shake would be merged into the next one.
    EXPECT_EQ(cc->shakeMagnitude, 0);
    EXPECT_EQ(cc->offset, (Vec3{}));
}

TEST_F(CameraControllerTest, ViewDiffIsComputedOncePerFrame) {
    Build(false, true, -10);
    Frames(1);
    EXPECT_FLOAT_EQ(cc->GetCameraViewDiff(), 1);
    cc->targetOrthoSize = 10;
    EXPECT_FLOAT_EQ(cc->GetCameraViewDiff(), 1); // same frame: the cache
    Frames(1);
    // The ratio is taken against the starting size of 5, not the current one: the camera has
    // already begun to zoom, yet 10 / 5 gives exactly 2.
    EXPECT_FLOAT_EQ(cc->GetCameraViewDiff(), 2);
    cc->targetOrthoSize = 7.5f;
    cc->SetCurrentOrtho(7.5f); // also starts a fresh value
    EXPECT_FLOAT_EQ(cc->GetCameraViewDiff(), 1.5f);
}

TEST_F(CameraControllerTest, PerspectiveRatioUsesTheFieldOfView) {
    Build(false, false, -10);
    // The field of view is a fifth of the size passed in: 300 gives 60, and 60 / 40 is 1.5. The
    // depth target is that ratio times -500, whatever depth the camera starts from; here it starts
    // at -10.
    cc->SetTargetOrtho(300); // fov 60 against 40
    EXPECT_FLOAT_EQ(cc->targetFOV, 60);
    EXPECT_FLOAT_EQ(cc->GetCameraViewDiff(), 1.5f);
    EXPECT_FLOAT_EQ(cc->targetZ, -750);
}

TEST_F(CameraControllerTest, EnlargedRectangleCatchesPointsJustOutsideTheView) {
    Build(false, true, -10);
    // Needed because the first step replaces the provisional rectangle by a centred one of 1.5
    // times the view: half width 4.21875 and half height 7.5, against 2.8125 and 5 for the real
    // view.
    Frames(1);
    struct Case {
        Vec2 p;
        bool inCam, inReal;
    } cases[] = {
        {{0, 0}, true, true},      {{2.8f, 4.9f}, true, true},
        {{3.0f, 0}, true, false},  // just right of the view
        {{0, -5.5f}, true, false}, // just below
        {{4.3f, 0}, false, false}, // past 1.5 times
        {{0, 7.6f}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cc->CheckPointInCamera(c.p), c.inCam) << c.p.x << "," << c.p.y;
        EXPECT_EQ(cc->CheckPointInRealCamera(c.p), c.inReal) << c.p.x << "," << c.p.y;
    }
    // The bounds reach from x = 3 to 4, beyond the real edge at 2.8125 but inside the enlarged
    // one. Shifted to 2.5 they straddle the real edge, and overlapping is enough.
    EXPECT_TRUE(cc->CheckBoundsInCamera({3, -1, 1, 2}));
    EXPECT_FALSE(cc->CheckBoundsInRealCamera({3, -1, 1, 2}));
    EXPECT_TRUE(cc->CheckBoundsInRealCamera({2.5f, -1, 1, 2}));
}

TEST_F(CameraControllerTest, RadiusCheckIsMeasuredFromAPointOneViewAway) {
    Build(false, true, -10);
    rig->transform().SetLocalPosition({10, 0, 0});
    Frames(1);
    // The test point is the centre plus the direction scaled by this width and height, so (0,
    // -0.5) lies half an enlarged height below the centre.
    const float w = cc->camRect.width, h = cc->camRect.height;
    // (1, 0): one enlarged view width right of the centre.
    EXPECT_TRUE(cc->CheckRadiusInCamera({10 + w, 0}, {1, 0}, 0.01f));
    // The last argument is compared with the squared distance, hence w * w for a point w away, and
    // the comparison is strict.
    EXPECT_FALSE(cc->CheckRadiusInCamera({10, 0}, {1, 0}, w * w)); // exactly w away: not below
    EXPECT_TRUE(cc->CheckRadiusInCamera({10, 0}, {1, 0}, w * w + 0.1f));
    EXPECT_TRUE(cc->CheckRadiusInCamera({10, -h * 0.5f}, {0, -0.5f}, 0.01f));
}

TEST_F(CameraControllerTest, LensZoomWithoutSpeedOnlyJumps) {
    Build(false, true, -10, 0);
    Frames(1);
    const Rect before = cc->realCamRect;
    cc->SetTargetOrtho(10);
    EXPECT_FLOAT_EQ(cc->targetOrthoSize, 10);
    // With speed 0 the target is stored but never approached; only SetCurrentOrtho changes the
    // lens.
    Frames(60);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_FLOAT_EQ(cc->realCamRect.width, before.width);
    cc->SetCurrentOrtho(8);
    for (Camera* c : {cam, bg}) {
        // The jump applies to both cameras, with the field of view again a fifth of the size: 8 /
        // 5 = 1.6. The view is then 2 * 8 = 16 high and the enlarged rectangle 24.
        EXPECT_FLOAT_EQ(c->orthographicSize, 8);
        EXPECT_FLOAT_EQ(c->fieldOfView, 1.6f);
    }
    EXPECT_NEAR(cc->realCamRect.height, 16, 1e-4f);
    EXPECT_NEAR(cc->camRect.height, 24, 1e-4f);
    EXPECT_NEAR(cc->camRect.center().y, cc->realCamRect.center().y, 1e-4f);
    Frames(30);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8);
}

TEST_F(CameraControllerTest, LensZoomMovesBothCamerasAtItsSpeed) {
    Build(false, true, -10, 2);
    cc->SetTargetOrtho(6);
    // A target set before this first step is lost in lens mode, so it has to be set again
    // afterwards.
    Frames(1, 0); // the start step takes the camera's size as the target again
    EXPECT_FLOAT_EQ(cc->targetOrthoSize, 5);
    cc->SetTargetOrtho(6); // fov target 1.2
    // 0.25 seconds at speed 2 moves the size by 0.5, from 5 to 5.5, and the field of view by 0.1.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.5f);
    EXPECT_FLOAT_EQ(bg->orthographicSize, 5.5f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40 - 0.1f); // a fifth of the rate
    EXPECT_FLOAT_EQ(bg->fieldOfView, cam->fieldOfView);
    EXPECT_NEAR(cc->realCamRect.height, 11, 1e-4f);
    EXPECT_NEAR(cc->camRect.height, 16.5f, 1e-4f);
    // A full second would allow 2 units, but only 0.5 remain; the zoom must stop on the target and
    // not overshoot.
    Frames(1, 1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6);
}

TEST_F(CameraControllerTest, DepthZoomMovesClipPlanesAndFogWithTheCamera) {
    Build(true, false, -500);
    cc->camMoveSpeed = Curve::Linear(0, 60, 10, 600);
    // The hook is static and would outlive this test, so it is cleared again below. The curve runs
    // from 60 at level 0 to 600 at level 10, which gives 60 + 54 = 114 at level 1.
    CameraController::playerLevel = [] { return 1; }; // 114 units per second
    cc->SetTargetOrtho(240);                          // fov 48: ratio 1.2, z -600
    EXPECT_FLOAT_EQ(cc->targetZ, -600);
    Frames(1, 0.5f);
    // Half a second at 114 is 57 units. The clip planes and fog distances below are their base
    // values plus these 57, for example 300 + 57 for the near plane and 20 + 57 for the fog start.
    const float z = -500 - 57;
    EXPECT_FLOAT_EQ(cam->transform().localPosition().z, z);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 57 + 300);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 57 + 700);
    EXPECT_FLOAT_EQ(bg->nearClipPlane, 57);
    EXPECT_FLOAT_EQ(bg->farClipPlane, 1057);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 77);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 177);
    EXPECT_FLOAT_EQ(cc->leftPos.z, -z);
    // The lens is left alone in this mode.
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    Frames(1, 1);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().z, -600);

    // Zooming in: the background near plane is held at 0.3.
    CameraController::playerLevel = nullptr; // unset: level 0, 60 per second
    cc->targetZ = -400;
    // Five seconds at 60 per second would cover 300 units; the camera needs 157 fewer than that
    // allows at most and stops at -400.
    Frames(1, 5);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().z, -400);
    EXPECT_FLOAT_EQ(bg->nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 200);
}

TEST_F(CameraControllerTest, DepthJumpUsesTheLastTargetAndDefaultFog) {
    Build(true, false, -500);
    RenderSettings::fogStartDistance = 99;
    // 32 / 40 is 0.8, and 0.8 times -500 gives -400. The 1000 passed to the jump plays no part in
    // this mode.
    cc->targetFOV = 32; // ratio 0.8 from the last target, whatever size is passed
    cc->SetCurrentOrtho(1000);
    EXPECT_FLOAT_EQ(cc->targetZ, -400);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().z, -400);
    // The jump holds the main near plane at 300, whereas the gradual zoom to the same depth lets
    // it fall to 200.
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 300); // held at 300 when zoomed in
    EXPECT_FLOAT_EQ(cam->farClipPlane, 700);
    EXPECT_FLOAT_EQ(bg->nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(bg->farClipPlane, 1000.3f);
    // The jump starts from the remembered default of 20, so the 99 written after Build is
    // overwritten.
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 20);
    EXPECT_FLOAT_EQ(cc->rightPos.z, 400);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);

    cc->targetFOV = 60; // 1.5: z -750, g 250
    cc->SetCurrentOrtho(0);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 550);
    EXPECT_FLOAT_EQ(bg->nearClipPlane, 250);
}

TEST_F(CameraControllerTest, BlurAndSecondBackgroundLayerSwitchTheBackgroundCamera) {
    Build(false, true, -10);
    const uint32_t bgBit = Layers::Bit(Layers::NameToLayer("BG"));
    const uint32_t bg2Bit = Layers::Bit(Layers::NameToLayer("BG2"));
    cc->ToggleBGSecondLayerRendering(true);
    EXPECT_EQ(bg->cullingMask, bgBit | bg2Bit);
    // Switching on twice must leave the mask unchanged, and switching off must remove only the BG2
    // bit.
    cc->ToggleBGSecondLayerRendering(true);
    EXPECT_EQ(bg->cullingMask, bgBit | bg2Bit);
    cc->ToggleBGSecondLayerRendering(false);
    EXPECT_EQ(bg->cullingMask, bgBit);
    cc->ToggleBlur(true);
    EXPECT_TRUE(bg->blur);
    EXPECT_FALSE(cam->blur);
    cc->ToggleBlur(false);
    EXPECT_FALSE(bg->blur);
}

TEST_F(CameraControllerTest, UICameraFallsBackToTheMainCameraWithAWarning) {
    Build(false, true, -10);
    {
        // Limited to this block so that the warning expected here is not among the lines of the
        // second capture, which must stay empty.
        LogCapture log;
        EXPECT_EQ(game::CameraExtension::GetUICamera(cam), cam);
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "Camera tagged 'UICamera' does not exist, tag UI Camera "
                                 "correctly. Returning Main Camera instead."));
    }
    GameObject* ui = scene.CreateGameObject("UI Camera");
    ui->tag = "UICamera";
    Camera* uiCam = ui->AddComponent<Camera>();
    LogCapture log;
    // The fallback must not be cached: the tagged camera is found although an earlier call
    // returned the main one.
    EXPECT_EQ(game::CameraExtension::GetUICamera(cam), uiCam);
    ui->tag = "Untagged"; // cached once found
    // The cached camera is returned before the argument matters, so null is accepted here.
    EXPECT_EQ(game::CameraExtension::GetUICamera(nullptr), uiCam);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
