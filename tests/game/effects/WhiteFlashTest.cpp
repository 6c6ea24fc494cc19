/*
 * Checks a white flash whose image is drawn only while its alpha is above 0.003. The alpha comes
 * either from a timed fade started in code or from an animation clip, and the drawing switch has
 * to follow both. The fixture adds the image and the animator before the flash, which looks them
 * up when it is created. The standalone culling component is checked against the same threshold.
 */
#include "game/effects/WhiteFlash.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/math/Curve.h"
#include "engine/ui/Image.h"
#include "game/core/IRoundSystems.h"
#include "game/core/IntroSequence.h"
#include "game/effects/EffectsTestSupport.h"
#include "game/effects/ImageCulling.h"

using effects_test::EffectsSceneTest;
using game::WhiteFlash;

namespace {

class WhiteFlashTest : public EffectsSceneTest {
protected:
    void SetUp() override {
        obj = Make("WhiteFlash");
        img = obj->AddComponent<engine::Image>();
        img->color = engine::Color::white.WithAlpha(0);
        // The clip takes the alpha from 1 to 0 in half a second. Its empty path addresses the
        // animator's own object, which also carries the image.
        auto clip = engine::AnimationClip::Builder("Flash_Intro")
                        .Length(0.5f)
                        .Track("", "Graphic.color.a", engine::Curve::Linear(0, 1, 0.5f, 0))
                        .Build();
        // Idle has no clip, so the animator leaves the colour to the fade until a flash state is
        // played.
        anim = obj->AddComponent<engine::Animator>();
        anim->controller = engine::AnimatorController::Builder()
                               .State("Idle", nullptr)
                               .State("Flash_Intro", clip)
                               .Build();
        flash = obj->AddComponent<WhiteFlash>();
    }

    engine::GameObject* obj = nullptr;
    engine::Image* img = nullptr;
    engine::Animator* anim = nullptr;
    WhiteFlash* flash = nullptr;
};

TEST_F(WhiteFlashTest, CreationPublishesTheInstanceFindsItsPartsAndHidesAnIdleImage) {
    EXPECT_EQ(WhiteFlash::instance(), flash);
    EXPECT_EQ(flash->m_whiteFlashImg.get(), img);
    EXPECT_EQ(flash->m_anim.get(), anim);
    EXPECT_FALSE(img->enabled()) << "a transparent flash must not be drawn";
}

TEST_F(WhiteFlashTest, FlashFadesFromOpaqueWhiteAndLeavesDrawingAtTheThreshold) {
    // Starting from red shows that Flash sets the whole colour and not just the alpha.
    img->color = engine::Color::red.WithAlpha(0);
    flash->Flash(1);
    EXPECT_EQ(img->color, engine::Color::white);
    EXPECT_TRUE(img->enabled());

    // Once set it stays set, so an image that flickers back on after being hidden fails the test.
    bool wasHidden = false;
    for (int i = 0; i < 70; ++i) {
        Frame();
        const float a = img->color.a;
        // Drawn exactly while above the threshold, frame for frame.
        EXPECT_EQ(img->enabled(), a > 0.003f) << "frame " << i << " alpha " << a;
        // A fade of 1 s loses 1/60 per frame. After frame index 58 the alpha is still 1/60 =
        // 0.017, well above the threshold; index 59 brings it to 0. The ten frames after that
        // check that it stays hidden.
        if (i < 59) {
            EXPECT_TRUE(img->enabled()) << "hidden early at frame " << i;
        }
        wasHidden = wasHidden || !img->enabled();
        EXPECT_FALSE(wasHidden && img->enabled()) << "shown again after the fade";
    }
    EXPECT_FLOAT_EQ(img->color.a, 0);
    EXPECT_FALSE(img->enabled());
    EXPECT_FALSE(flash->isFading());
}

TEST_F(WhiteFlashTest, AFaintFlashJustAboveZeroIsAlreadyOutOfDrawing) {
    flash->Flash(1);
    // One long frame of 0.998 s lands between zero and the threshold, which steps of 1/60 s would
    // jump over.
    Frame(0.998f); // alpha 0.002: still fading, but no longer drawn
    EXPECT_TRUE(flash->isFading());
    EXPECT_NEAR(img->color.a, 0.002f, 1e-4f);
    EXPECT_FALSE(img->enabled());
}

TEST_F(WhiteFlashTest, FlashColourKeepsTheColourAndHalfwayHalvesItsAlpha) {
    flash->FlashColour(1, {0.2f, 0.4f, 1, 0.8f});
    Frames(30); // 0.5 s
    EXPECT_FLOAT_EQ(img->color.r, 0.2f);
    EXPECT_FLOAT_EQ(img->color.b, 1);
    // The fade starts from the alpha of the given colour: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(img->color.a, 0.4f, 1e-3f);
}

TEST_F(WhiteFlashTest, ZeroLengthFlashEndsAtOnce) {
    // No frame runs before the checks, so the call itself has to bring about the end state.
    flash->Flash(0);
    EXPECT_EQ(img->color.a, 0);
    EXPECT_FALSE(img->enabled());
}

TEST_F(WhiteFlashTest, AnimationDrivesTheImageAndCullingFollowsItsAlpha) {
    engine::LogCapture log;
    flash->PlayFlashAnim("Flash_Intro");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Intro sequence play flash!"));
    Frame();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Flash_Intro"));
    // One frame into the clip the alpha is no lower than 1 - (1/60) / 0.5 = 0.97.
    EXPECT_GT(img->color.a, 0.9f);
    // The image was hidden before this frame. Culling therefore has to run after the animator;
    // running earlier, it would still see alpha 0 and keep the image off.
    EXPECT_TRUE(img->enabled()) << "the animator's alpha of this frame must count";
    // The clip lasts 30 frames, so it has ended by now.
    Frames(40);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    EXPECT_FALSE(img->enabled());
}

TEST_F(WhiteFlashTest, TheIntroReachesTheFlashThroughItsHook) {
    engine::GameObject* introObj = Make("IntroSequence");
    auto* intro = introObj->AddComponent<game::IntroSequence>();
    // The hook is called by name, and the intro is given no reference to the flash: it has to find
    // it through the published instance.
    intro->SendMessage("PlayWhiteFlash", "Flash_Intro");
    Frame();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Flash_Intro"));
    EXPECT_TRUE(img->enabled());
}

TEST_F(WhiteFlashTest, DestroyedFlashIsNoLongerCalled) {
    ASSERT_NE(game::IWhiteFlash::instance(), nullptr);
    scene.Destroy(obj);
    // The frame lets the destruction finish. Both the class's and the interface's instance pointer
    // have to be cleared, or later callers would reach a dead object.
    Frame();
    EXPECT_EQ(WhiteFlash::instance(), nullptr);
    EXPECT_EQ(game::IWhiteFlash::instance(), nullptr);
}

class ImageCullingTest : public EffectsSceneTest,
                         public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(ImageCullingTest, EnabledExactlyWhileAlphaIsAboveTheThreshold) {
    const auto [alpha, drawn] = GetParam();
    engine::GameObject* obj = Make("Faded");
    auto* img = obj->AddComponent<engine::Image>();
    obj->AddComponent<game::ImageCulling>();
    // From either starting state.
    for (bool startEnabled : {true, false}) {
        img->SetEnabled(startEnabled);
        img->color = engine::Color::white.WithAlpha(alpha);
        Frame();
        EXPECT_EQ(img->enabled(), drawn) << "alpha " << alpha << " from " << startEnabled;
    }
}

// The comparison is strict: 0.003 itself is not drawn, 0.0031 is.
INSTANTIATE_TEST_SUITE_P(Thresholds, ImageCullingTest,
                         ::testing::Values(std::pair{0.0f, false}, std::pair{0.003f, false},
                                           std::pair{0.0031f, true}, std::pair{0.5f, true},
                                           std::pair{1.0f, true}));

} // namespace
