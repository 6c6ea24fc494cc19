/*
 * Checks how a camera converts between screen, viewport and world space, which camera counts as
 * the main one, and which bounds it sees. The fixture places cameras in a scene that is new for
 * each test, with sizes chosen so that expected values can be worked out by hand. Fixed corners
 * pin the mapping itself, and the parameterised round trips then cover turned and moved cameras.
 * The expected pixels rest on a 540 x 960 screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    Scene scene;
    // Sets the size for both projections whichever one is used; an orthographic size of 5 is half
    // the visible height.
    Camera* Make(const char* name, Vec3 pos, bool ortho, Vec3 euler = {}) {
        GameObject* go = scene.CreateGameObject(name);
        go->transform().SetLocalPosition(pos);
        go->transform().SetLocalEulerAngles(euler);
        auto* c = go->AddComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 5;
        c->fieldOfView = 90;
        return c;
    }
};

TEST_F(CameraTest, KnownCornersForBothProjections) {
    // 540 x 960 screen: aspect 0.5625.
    Camera* ortho = Make("o", {0, 0, -10}, true);
    ExpectNear(ortho->ScreenToWorldPoint({0, 0, 10}), {-5 * 0.5625f, -5, 0});
    // The z of a screen point is the distance in front of the camera, so 3 from a camera at z =
    // -10 gives -7.
    ExpectNear(ortho->ScreenToWorldPoint({540, 960, 3}), {5 * 0.5625f, 5, -7});
    // 90 degrees: the half height equals the depth.
    Camera* persp = Make("p", {1, 2, -10}, false);
    ExpectNear(persp->ScreenToWorldPoint({540, 960, 10}), {1 + 10 * 0.5625f, 12, 0});
    ExpectNear(persp->ViewportToWorldPoint({0.5f, 0.5f, 4}), {1, 2, -6});
    // The depth is -5 - (-10) = 5, so a point 5 above the camera's axis lies on the top edge, at y
    // = 960.
    ExpectNear(persp->WorldToScreenPoint({1, 2 + 5, -5}), {270, 960, 5});
}

struct RoundTripCase {
    bool ortho;
    Vec3 position;
    Vec3 euler;
    Vec3 screen;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTrip, ScreenWorldScreen) {
    const RoundTripCase& c = GetParam();
    Camera* cam = Make("cam", c.position, c.ortho, c.euler);
    const Vec3 world = cam->ScreenToWorldPoint(c.screen);
    // Looser than the other checks because the values are pixels, up to hundreds, and carry a
    // larger float error.
    ExpectNear(cam->WorldToScreenPoint(world), c.screen, 2e-2f);
    const Vec3 vp = cam->ScreenToViewportPoint(c.screen);
    // Going through the viewport must reach the same world point. The round trip alone would not
    // notice an error that the two directions share.
    ExpectNear(cam->ViewportToWorldPoint(vp), world, 1e-3f);
    ExpectNear(cam->WorldToViewportPoint(world), vp, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Projections, CameraRoundTrip,
    ::testing::Values(RoundTripCase{true, {0, 0, -10}, {}, {100, 700, 10}},
                      RoundTripCase{true, {3, -4, -20}, {0, 0, 30}, {0, 960, 1}},
                      RoundTripCase{false, {0, 0, -10}, {}, {100, 700, 10}},
                      RoundTripCase{false, {5, 1, -50}, {10, 20, 0}, {540, 0, 250}},
                      RoundTripCase{false, {0, 0, 0}, {0, 0, 90}, {17, 33, 0.5f}}));

TEST_F(CameraTest, ViewportFollowsTheCameraRect) {
    Camera* cam = Make("c", {0, 0, -10}, true);
    // The view covers pixels 270 to 540 across and 0 to 480 up, which puts its centre at (405,
    // 240).
    cam->rect = {0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(cam->pixelWidth(), 270);
    EXPECT_EQ(cam->pixelHeight(), 480);
    // The centre of the right-bottom quarter is the view's centre.
    ExpectNear(cam->ScreenToWorldPoint({405, 240, 10}), {0, 0, 0});
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCamera) {
    Camera* a = Make("a", {}, true);
    Camera* b = Make("b", {}, true);
    EXPECT_EQ(Camera::main(), nullptr);
    b->gameObject().tag = "MainCamera";
    // Tagged after b, yet a is the one expected: the order of tagging does not decide between two
    // candidates.
    a->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    // Deactivating the object takes the camera out just as disabling the component did for a
    // above.
    b->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(CameraTest, VisibilityRespectsClipPlanesAndSides) {
    Camera* cam = Make("p", {0, 0, -10}, false);
    cam->nearClipPlane = 1;
    cam->farClipPlane = 100;
    EXPECT_TRUE(cam->IsVisible(Bounds({0, 0, 0}, {1, 1, 0})));
    // The depth is 0.5, short of the near plane at 1; the next box lies at depth 105, past 100.
    EXPECT_FALSE(cam->IsVisible(Bounds({0, 0, -9.5f}, {1, 1, 0}))); // before the near plane
    EXPECT_FALSE(cam->IsVisible(Bounds({0, 0, 95}, {1, 1, 0})));    // beyond the far plane
    // At depth 10 the half width is 5.625, so x = 12 is outside. At depth 50 it is 28.125, and the
    // same x is inside.
    EXPECT_FALSE(cam->IsVisible(Bounds({12, 0, 0}, {1, 1, 0})));    // right of the view
    EXPECT_TRUE(cam->IsVisible(Bounds({12, 0, 40}, {1, 1, 0})));    // wider farther away
}

} // namespace
