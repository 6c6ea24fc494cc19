// The effects file loads and builds its scene objects, and broken values are reported with
// the file, the place and what was expected.
#include "content/EffectsBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Json.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "game/GameTestScene.h"
#include "game/core/GameController.h"
#include "game/core/IRoundSystems.h"
#include "game/core/IntroSequence.h"
#include "game/effects/Framerate.h"
#include "game/effects/LightRay.h"
#include "game/effects/ScrollLightRays.h"
#include "game/effects/WhiteFlash.h"

namespace {

// A failed load is recorded as a test failure and gives empty text, so callers carry on to a parse
// error of their own instead of dereferencing an empty optional. The root is set on each call, so
// a test does not depend on an earlier one having set it.
std::string Shipped() {
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    auto text = engine::Resources::LoadText("effects.json");
    EXPECT_TRUE(text);
    return text.value_or("");
}

// The file is read and parsed anew on each call, so an edit made for one broken case cannot reach
// the next. A failed parse is recorded and gives an empty object.
engine::Json ShippedJson() {
    auto root = engine::Json::Parse(Shipped());
    EXPECT_TRUE(root);
    return root.value_or(engine::Json::Object());
}

// The shipped file with one member of a section (or of the first light row) replaced.
std::string EditedSection(const std::string& section, const std::string& member,
                          const std::string& value) {
    engine::Json root = ShippedJson();
    // The light rows are an array, so the first row is edited there; the other sections are taken
    // as objects by their name.
    engine::Json part = section == "lightRays" ? root.Get("lightRays").At(0) : root.Get(section);
    // The value is parsed as JSON, so a text value must bring its own quotes, as in "\"Sky\"". The
    // result is dereferenced unchecked, so the table may hold only well-formed JSON.
    part.Set(member, *engine::Json::Parse(value));
    if (section == "lightRays") {
        // The new array holds the edited row alone. The other shipped rows are dropped, which is
        // why the light row messages name index 0.
        engine::Json rows = engine::Json::Array();
        rows.Push(part);
        root.Set("lightRays", rows);
    } else {
        root.Set(section, part);
    }
    return root.Dump();
}

// The checks are on relations rather than exact values, so a designer can retune the file freely.
// What must hold is that the round start flash names an existing animation and that there is at
// least one animation and one light row.
TEST(EffectsDataTest, ShippedFileLoads) {
    std::string error;
    auto d = content::ParseEffects(Shipped(), error);
    ASSERT_TRUE(d) << error;
    ASSERT_FALSE(d->flash.animations.empty());
    bool roundStartKnown = false;
    for (const auto& a : d->flash.animations) {
        roundStartKnown = roundStartKnown || a.name == d->flash.roundStart;
        // A flash starts and ends invisible, or an idle screen would stay tinted.
        EXPECT_FLOAT_EQ(a.alpha.Evaluate(0), 0) << a.name;
        EXPECT_FLOAT_EQ(a.alpha.Evaluate(a.alpha.LastTime()), 0) << a.name;
    }
    EXPECT_TRUE(roundStartKnown);
    EXPECT_FALSE(d->lightRows.empty());
    EXPECT_TRUE(d->bubbles.enabled);
}

// Each case breaks one member of an otherwise valid file and compares the whole message, so
// wording, index and quoted value are all fixed. Setting numRays to 0, for example, must be
// answered with lightRays[0].numRays and the range 1 to 64.
TEST(EffectsDataTest, BrokenValuesNameThePlace) {
    struct Case {
        std::string section, member, value, expected;
    };
    const Case cases[] = {
        {"flash", "animations", "[]",
         "effects.json: flash.animations: expected at least one flash animation"},
        {"flash", "animations", R"([{"name": "A", "alpha": [[0, 0], [0.1, 1.5]]}])",
         "effects.json: flash.animations[0].alpha: expected alpha values from 0 to 1"},
        {"flash", "animations", R"([{"name": "A", "alpha": 0}, {"name": "A", "alpha": 0}])",
         "effects.json: flash.animations[1].name: expected a new name, got \"A\" again"},
        {"flash", "roundStart", R"("Flash_Nowhere")",
         "effects.json: flash.roundStart: expected the name of a flash animation, got "
         "\"Flash_Nowhere\""},
        {"lightRays", "layer", R"("Sky")",
         "effects.json: lightRays[0].layer: expected a layer name, got \"Sky\""},
        {"lightRays", "numRays", "0",
         "effects.json: lightRays[0].numRays: expected a count from 1 to 64"},
        {"lightRays", "spacing", "0",
         "effects.json: lightRays[0].spacing: expected a positive number"},
        {"lightRays", "scrollDir", "[1, 0, 0]",
         "effects.json: lightRays[0].scrollDir: expected a direction without a +x part"},
        {"lightRays", "rayHeight", R"("tall")",
         "effects.json: lightRays[0].rayHeight: expected a number"},
        {"bubbles", "lifetime", "[5, 2]",
         "effects.json: bubbles.lifetime: expected min no larger than max"},
        {"bubbles", "size", "[0, 1]", "effects.json: bubbles.size: expected positive numbers"},
        {"bubbles", "colours", R"(["#FFFFFF"])",
         "effects.json: bubbles.colours: expected two colours"},
        {"bubbles", "maxParticles", "5000",
         "effects.json: bubbles.maxParticles: expected a count from 1 to 2000"},
        {"bubbles", "fade", "[0.5, 1.5]",
         "effects.json: bubbles.fade: expected fractions from 0 to 1"},
        {"bubbles", "growth", "[0, 1]", "effects.json: bubbles.growth: expected positive numbers"},
        {"framerate", "updateInterval", "0",
         "effects.json: framerate.updateInterval: expected a positive number"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(content::ParseEffects(EditedSection(c.section, c.member, c.value), error))
            << c.section << "." << c.member;
        EXPECT_EQ(error, c.expected);
    }
    std::string error;
    EXPECT_FALSE(content::ParseEffects("{\"flash\": ", error));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The line number and the parser's own wording after it are left open.
    EXPECT_EQ(error.rfind("effects.json: line ", 0), 0u) << error;
}

// Builds the effects from the shipped file in a small scene with a camera. The parsed data stays
// beside the scene, so the tests compare what was built with what the file says, not with fixed
// numbers.
class EffectsBuildTest : public ::testing::Test {
protected:
    // The camera and the effects are both created between BeginLoad and EndLoad, the camera first.
    // A fatal failure here makes the framework skip the test body, so no test runs on a half-built
    // scene.
    void SetUp() override {
        std::string error;
        auto d = content::ParseEffects(Shipped(), error);
        ASSERT_TRUE(d) << error;
        data = *d;
        scene.BeginLoad();
        engine::GameObject* cam = scene.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        // The camera starts at zero in x and y, so a later move to (50, -20) is also the offset
        // that followers are expected to show.
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographic = true;
        camera = cam;
        content::BuildEffects(scene, data);
        scene.EndLoad();
    }
    // The step is fixed at a sixtieth of a second, so 60 frames are one second of game time
    // whatever the speed of the machine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(1.0f / 60.0f);
    }
    // The image is looked up through the static instance each time, so this may be called only
    // while the flash exists; the first test asserts that before using it.
    engine::Image* FlashImage() const {
        return game::WhiteFlash::instance()->m_whiteFlashImg.get();
    }

    content::EffectsData data;
    game_test::GameScene scene;
    engine::GameObject* camera = nullptr;
};

TEST_F(EffectsBuildTest, FlashIsIdleAndEveryAnimationPlaysThroughTheIntroHook) {
    ASSERT_NE(game::WhiteFlash::instance(), nullptr);
    game::IWhiteFlash* flash = game::IWhiteFlash::instance();
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(FlashImage()->enabled()) << "an idle flash is not drawn";
    EXPECT_FALSE(FlashImage()->raycastTarget) << "the flash must never swallow touches";
    for (const auto& a : data.flash.animations) {
        flash->PlayWhiteFlash(a.name);
        // Three frames are about 0.05 seconds, by which time each animation must already be
        // visible. One with a slower start would fail here.
        Frames(3);
        EXPECT_TRUE(FlashImage()->enabled()) << a.name;
        // The cast drops the fraction and the two extra frames make up for it. An animation of 0.5
        // seconds gets 30 + 2 frames on top of the three already run, enough to pass its last key.
        Frames(static_cast<int>(a.alpha.LastTime() * 60) + 2);
        EXPECT_FALSE(FlashImage()->enabled()) << a.name << " must end invisible";
    }
}

TEST_F(EffectsBuildTest, RoundStartFlashesOnlyWhenNoIntroDrivesIt) {
    Frames(1);
    game::GameController::ResetGame().Raise();
    Frames(3);
    EXPECT_TRUE(FlashImage()->enabled());
    // One second must be enough for the round start flash to finish. The assert after it matters
    // for the second half: if the image were still showing, its state after the next reset would
    // prove nothing.
    Frames(60);
    ASSERT_FALSE(FlashImage()->enabled());

    // The intro component is the only thing that differs between the two resets, so it alone must
    // account for the missing flash.
    scene.CreateGameObject("IntroSequence")->AddComponent<game::IntroSequence>();
    game::GameController::ResetGame().Raise();
    Frames(3);
    EXPECT_FALSE(FlashImage()->enabled()) << "the intro's own event asks for the flash";
}

TEST_F(EffectsBuildTest, LightRowsFollowTheViewAndBubblesRise) {
    std::vector<game::ScrollLightRays*> rows;
    scene.FindObjectsOfType(rows);
    // Fatal, because the loop indexes the data with the positions of the found rows. The
    // comparison also relies on rows being found in the order of the file.
    ASSERT_EQ(rows.size(), data.lightRows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->lightRays.size(), static_cast<size_t>(data.lightRows[i].numRays));
        EXPECT_EQ(rows[i]->gameObject().layer, data.lightRows[i].layer);
    }
    std::vector<game::LightRay*> rays;
    Frames(2);
    scene.FindObjectsOfType(rays);
    for (game::LightRay* r : rays)
        EXPECT_NE(r->meshRenderer(), nullptr);

    // The two kinds of follower track different axes. The light rows take over the 50 in x and
    // keep their height, while the bubble source takes over the -20 in y.
    camera->transform().SetPosition({50, -20, -10});
    Frames(1);
    EXPECT_NEAR(rows[0]->transform().position().x, data.lightRows[0].position.x + 50, 1e-3f);
    EXPECT_NEAR(rows[0]->transform().position().y, data.lightRows[0].position.y, 1e-3f)
        << "shafts hang from the surface";

    auto* bubbles = scene.FindObjectOfType<engine::ParticleSystem>();
    ASSERT_NE(bubbles, nullptr);
    // Two seconds give the source time to emit. The particle count is then asserted, since the
    // loop over particles would pass without checking anything if there were none.
    Frames(120);
    EXPECT_NEAR(bubbles->transform().position().y, data.bubbles.position.y - 20, 1e-3f);
    ASSERT_GT(bubbles->particleCount(), 0);
    for (const auto& p : bubbles->particles())
        EXPECT_GE(p.velocity.y, 0) << "bubbles rise";
    EXPECT_NE(game::Framerate::Instance(), nullptr);
}

} // namespace
