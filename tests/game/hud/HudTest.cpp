// The round overlay: currency counters and their formats, fill bars and banner, the health
// bar, the next-fish icons and the experience bar's reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/LinkFakes.h"
#include "game/economy/SaveHandler.h"
#include "game/hud/HUD.h"
#include "game/hud/HUDInvCoins.h"
#include "game/hud/HUDInvGeneric.h"
#include "game/hud/HealthBar.h"
#include "game/hud/HudTestSupport.h"
#include "game/player/Player.h"

namespace {

using game::HUDInvCurrency;
using CT = game::Inventory::CurrencyTypes;

// ---- number formats ----

struct FormatCase {
    // The pattern is a composite format: the braces mark where the number goes, and the part after
    // the colon shapes its digits.
    const char* format;
    int value;
    const char* expected;
};

class CurrencyFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CurrencyFormat, AppliesTheCompositeFormat) {
    std::string out = "leftover";
    HUDInvCurrency::FormatInto(out, GetParam().format, GetParam().value);
    EXPECT_EQ(out, GetParam().expected);
}

// A zero in the pattern is a place that is always filled, while # shows a digit only when there is
// one, so 0 gives "00000" in one row and nothing under "{0:#}". Padding counts digits alone: -42
// becomes "-00042", and 1234567 is wider than five places and is not cut. Doubled braces stand for
// one literal brace, which turns "{{{0}}}" with 1 into "{1}".
INSTANTIATE_TEST_SUITE_P(
    Formats, CurrencyFormat,
    ::testing::Values(FormatCase{"{0:00000}", 42, "00042"},
                      FormatCase{"{0:00000}", 1234567, "1234567"},
                      FormatCase{"{0:00000}", -42, "-00042"}, FormatCase{"{0:00000}", 0, "00000"},
                      FormatCase{"{0:0}", 0, "0"}, FormatCase{"{0:#}", 0, ""},
                      FormatCase{"{0:#,##0}", 1234567, "1,234,567"},
                      FormatCase{"{0:#,##0}", 999, "999"}, FormatCase{"{0:000}", 7, "007"},
                      FormatCase{"x{0:000}y", 7, "x007y"}, FormatCase{"{0:(000)}", 5, "(005)"},
                      FormatCase{"{0:0.00}", 3, "3.00"}, FormatCase{"{0}", -5, "-5"},
                      FormatCase{"{{{0}}}", 1, "{1}"}));

// Whatever format reaches a label (the file's check aside), formatting stays inside its buffers:
// padding stops at 32 digits, and long or odd patterns are copied, never overrun.
TEST(CurrencyFormatSafety, AnyFormatFormatsWithinBounds) {
    const std::string zeros(200, '0');
    const std::string grouped = "#," + std::string(100, '#') + "0";
    const std::string literals(500, 'x');
    // Sizes are compared, not text. Padding stops at 32 digits, so the negative case is 33 long
    // with its sign, and 2147483647 grouped is "2,147,483,647", 13 characters. The smallest int is
    // written as a subtraction because 2147483648 alone does not fit an int. An unclosed "{0:"
    // comes out three characters long.
    struct Case {
        std::string format;
        int value;
        size_t expectedSize;
    } cases[] = {
        {"{0:" + zeros + "}", 42, 32},
        {"{0:" + zeros + "}", -2147483647 - 1, 33},
        {"{0:" + grouped + "}", 2147483647, 13},
        {"{0:" + literals + "0}", 5, 95}, // literals stop at the scratch buffer
        {"{0:" + zeros + "." + zeros + "}", 1, 32 + 1 + 200},
        {"{0:" + std::string(300, ',') + "}", 1, 300},
        {"{0:", 1, 3},
    };
    for (const Case& c : cases) {
        std::string out;
        HUDInvCurrency::FormatInto(out, c.format, c.value);
        EXPECT_EQ(out.size(), c.expectedSize) << c.format.substr(0, 40);
    }
}

// ---- currency labels in the scene ----

class CurrencyLabel : public hud_test::HudSceneTest {
protected:
    // Puts the label on the object that already has the Text, because the label looks for it
    // there. A test that sets more fields, such as a format or a fill bar, opens the load itself
    // so that they are in place before the label wakes.
    game::HUDInvGeneric* MakeLabel(CT type, float lerp, const std::string& name = "Coins") {
        engine::Text* t = MakeText(name);
        auto* l = t->gameObject().AddComponent<game::HUDInvGeneric>();
        l->type = type;
        l->scoreLerpTimer = lerp;
        return l;
    }
    // A label made and woken with the scene's load, as a designed screen is.
    game::HUDInvGeneric* LoadLabel(CT type, float lerp) {
        scene.BeginLoad();
        auto* l = MakeLabel(type, lerp);
        scene.EndLoad();
        return l;
    }
    std::string Shown(const game::HUDInvCurrency* l) const { return l->LabelText->text; }
};

// The load writes the amount with no format, so "42" shows although the format is already five
// zeros; from the first change on, the text is padded.
TEST_F(CurrencyLabel, ShowsPlainThenCountsUpFormatted) {
    game::Inventory::Currencies.Set(CT::Coins, 42);
    auto* label = LoadLabel(CT::Coins, 0.5f);
    EXPECT_EQ(label->StrFormat, "{0:00000}");
    EXPECT_EQ(Shown(label), "42");

    game::Inventory::Currencies.Add(CT::Coins, 60); // 42 -> 102 over 0.5 s
    EXPECT_EQ(Shown(label), "00042");               // the first step shows the old amount
    // Forty frames are about 0.67 s, enough for the 0.5 s count to finish. Entry 14 is read after
    // 15 frames, or 0.25 s, so about 60 * 0.25 / 0.5 = 30 has been added and the label shows about
    // 72.
    std::vector<int> seen;
    for (int i = 0; i < 40; ++i) {
        Frame();
        seen.push_back(std::stoi(Shown(label)));
    }
    EXPECT_EQ(Shown(label), "00102");
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    // Half-way through, the label is near the middle (truncated, never rounded up).
    EXPECT_EQ(seen[14], 42 + static_cast<int>(60 * (15 * kDt) / 0.5f));
    // Other currencies leave it alone.
    game::Inventory::Currencies.Add(CT::FishFood, 3);
    EXPECT_EQ(Shown(label), "00102");
}

// No frame runs between the change and the check, so a zero duration must write the final text
// within the change itself. The format is set before the load ends and replaces the five zeros.
TEST_F(CurrencyLabel, ZeroDurationSetsTheFinalValueAtOnce) {
    scene.BeginLoad();
    auto* label = MakeLabel(CT::EggEXP, 0);
    label->LabelFormat = "#,##0";
    scene.EndLoad();
    game::Inventory::Currencies.Set(CT::EggEXP, 12345);
    EXPECT_EQ(Shown(label), "12,345");
}

// A hidden label keeps its old text, here the "0" from the load. Being shown again makes it read
// the current amount, so the missed 7 appears, unpadded as after a load; the next change is padded
// again.
TEST_F(CurrencyLabel, HiddenLabelIgnoresChangesAndShowsPlainWhenShownAgain) {
    auto* label = LoadLabel(CT::Coins, 0);
    label->gameObject().SetActive(false);
    game::Inventory::Currencies.Set(CT::Coins, 7);
    EXPECT_EQ(Shown(label), "0");
    label->gameObject().SetActive(true);
    EXPECT_EQ(Shown(label), "7");
    game::Inventory::Currencies.Set(CT::Coins, 8);
    EXPECT_EQ(Shown(label), "00008");
}

// The first count covers about frames 0 to 30 and the second about frames 10 to 40, so for a while
// both run on the same label. The second ends later, and its 50 must be what stays.
TEST_F(CurrencyLabel, OverlappingCountUpsLeaveTheLastToFinish) {
    auto* label = LoadLabel(CT::Coins, 0.5f);
    game::Inventory::Currencies.Set(CT::Coins, 100); // 0 -> 100, ends after 0.5 s
    Frames(10);
    game::Inventory::Currencies.Set(CT::Coins, 50); // 100 -> 50, ends 10 frames later
    Frames(60);
    EXPECT_EQ(Shown(label), "00050");
}

TEST_F(CurrencyLabel, MissingTextFailsWithTheFixedMessage) {
    engine::LogCapture log;
    scene.BeginLoad();
    auto* label = scene.CreateGameObject("CoinLabel")->AddComponent<game::HUDInvCoins>();
    scene.EndLoad();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Could not find Text component attached to 'CoinLabel'"));
    EXPECT_FALSE(label->LabelText);
    game::Inventory::Currencies.Set(CT::Coins, 3); // no crash, nothing to write
}

TEST_F(CurrencyLabel, FillIsValueOverMaximumFromEitherSide) {
    struct Case {
        CT own, partner;
        int coins, max;
        float fill;
    };
    // 150 of 600 is 0.25 whether the label's own currency is the amount or the maximum. A maximum
    // of 0 gives an empty bar, not a division by zero.
    for (const Case& c : {Case{CT::Coins, CT::Coins_Max, 150, 600, 0.25f},
                          Case{CT::Coins_Max, CT::Coins, 150, 600, 0.25f},
                          Case{CT::Coins, CT::Coins_Max, 150, 0, 0.0f},
                          Case{CT::Coins_Max, CT::Coins, 150, 0, 0.0f}}) {
        game::Inventory::Currencies.Set(CT::Coins, c.coins);
        game::Inventory::Currencies.Set(CT::Coins_Max, c.max);
        scene.BeginLoad();
        auto* label = MakeLabel(c.own, 0);
        auto* fill = scene.CreateGameObject("Fill")->AddComponent<engine::Image>();
        // No row expects this value, so a label that leaves the bar untouched fails even in the
        // rows that want 0.
        fill->fillAmount = 0.9f;
        label->fillBar = fill;
        label->alternateCurrency = c.partner;
        scene.EndLoad();
        EXPECT_FLOAT_EQ(fill->fillAmount, c.fill) << game::Inventory::NameOf(c.own) << " " << c.max;
    }
    // The fill follows at the end of each count-up.
    scene.BeginLoad();
    // The count takes 0.1 s, six frames, so ten are enough. Coins fall from the 150 left by the
    // rows above to 50, and 50 of 100 fills half the bar.
    auto* label = MakeLabel(CT::Coins, 0.1f);
    auto* fill = scene.CreateGameObject("Fill")->AddComponent<engine::Image>();
    label->fillBar = fill;
    label->alternateCurrency = CT::Coins_Max;
    game::Inventory::Currencies.Set(CT::Coins_Max, 100);
    scene.EndLoad();
    game::Inventory::Currencies.Set(CT::Coins, 50);
    Frames(10);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
}

TEST_F(CurrencyLabel, BannerHoldsThenFadesAndCannotRestartWhileRunning) {
    scene.BeginLoad();
    auto* label = MakeLabel(CT::Coins, 0);
    auto* banner = scene.CreateGameObject("Banner")->AddComponent<engine::CanvasGroup>();
    banner->alpha = 0;
    label->maxCurrencyBar = banner;
    scene.EndLoad();
    label->ToggleMaxCurrencyBar();
    EXPECT_TRUE(label->toggleOn);
    EXPECT_EQ(banner->alpha, 1);
    Frames(110); // about 1.8 s of the 2 s hold
    EXPECT_EQ(banner->alpha, 1);
    // This call comes at frame 110, inside the 120-frame hold. If it started the hold again, the
    // 40 frames below would run out with the banner still on.
    label->ToggleMaxCurrencyBar(); // already running: ignored
    float lowest = 1;
    for (int i = 0; i < 40 && label->toggleOn; ++i) {
        Frame();
        // The alpha is sampled only while the banner is on, since the final jump to 0 would hide
        // the value at which the fade stops.
        if (label->toggleOn) lowest = std::min(lowest, banner->alpha);
    }
    EXPECT_FALSE(label->toggleOn);
    EXPECT_EQ(banner->alpha, 0);
    EXPECT_NEAR(lowest, 0.2f, 0.05f); // fades to about 0.2, then disappears
}

// ---- health bar ----

class HealthBarTest : public hud_test::HudSceneTest {
protected:
    // The bar's links are filled in before the load ends, so that it wakes with them in place.
    // Fill and background have separate animators, one with the "Add" state and one with the
    // "Health" number.
    void SetUp() override {
        HudSceneTest::SetUp();
        scene.BeginLoad();
        fillAnim = MakeAnimator("Fill", Controller({"Add"}));
        bgAnim = MakeAnimator("Bg", Controller({}, {"Health"}));
        auto* barObj = scene.CreateGameObject("Bar");
        rect = barObj->AddComponent<engine::RectTransform>();
        fill = barObj->AddComponent<engine::Image>();
        bar = barObj->AddComponent<game::HealthBar>();
        bar->barRect = rect;
        bar->imageFill = fill;
        bar->fillAnimator = fillAnim;
        bar->bgAnimator = bgAnim;
        scene.EndLoad();
    }
    void Health(float oldV, float newV) { game::Player::OnHealthChanged.Raise(oldV, newV); }

    engine::Animator* fillAnim = nullptr;
    engine::Animator* bgAnim = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* fill = nullptr;
    game::HealthBar* bar = nullptr;
};

// A rise is judged against the previous value, not the maximum: 50 to 60 plays "Add" although 100
// was reached before, and an unchanged 50 does not. maxValue stays at 100 through the fall, so the
// background's number is 50 / 100 = 0.5.
TEST_F(HealthBarTest, AddPlaysOnlyWhenHealthRisesAboveTheLastValue) {
    Health(0, 100);
    EXPECT_EQ(StateOf(fillAnim), "Add");
    EXPECT_EQ(bar->maxValue, 100);
    // Without a player the level is 0: the bar sits at its smallest scale.
    EXPECT_FLOAT_EQ(rect->transform().localScale().x, 1.4f);
    // These controllers have no transitions, so "Add" would stay the current state; going back to
    // "Idle" by hand lets the next check see whether it was played again.
    fillAnim->Play("Idle");
    Health(100, 50);
    EXPECT_EQ(StateOf(fillAnim), "Idle");
    EXPECT_FLOAT_EQ(bgAnim->GetFloat("Health"), 0.5f);
    Health(50, 50);
    EXPECT_EQ(StateOf(fillAnim), "Idle");
    Health(50, 60);
    EXPECT_EQ(StateOf(fillAnim), "Add");
    EXPECT_EQ(bar->maxValue, 100);
}

TEST_F(HealthBarTest, FillEasesTowardsTheTargetAndResetGoesToZero) {
    Health(0, 100);
    Frame();
    // Each frame closes 10 x dt of the remaining gap.
    EXPECT_NEAR(bar->currentValue, 100 * 10 * kDt, 1e-3);
    // At 60 frames a second each frame leaves 5/6 of the gap. The first step goes from 0 to about
    // 16.7, and after 120 more the remainder is far below the tolerance.
    Frames(120);
    EXPECT_NEAR(fill->fillAmount, 1.0f, 1e-3);
    game::GameController::ResetGame().Raise();
    EXPECT_EQ(bar->targetVal, 0);
    Frames(120);
    EXPECT_NEAR(fill->fillAmount, 0.0f, 1e-3);
    // The refill after the reset plays "Add" again.
    fillAnim->Play("Idle");
    // 50 is below the 100 of the last round but above the zero the reset goes back to, so it must
    // count as a rise.
    Health(0, 50);
    EXPECT_EQ(StateOf(fillAnim), "Add");
}

TEST_F(HealthBarTest, FillsTheEvolveEffectLink) {
    ASSERT_EQ(game::IEvolveEffect::instance(), bar);
    game::IEvolveEffect::instance()->PlayEvolvePFX(); // no effect set: skipped quietly
    scene.Destroy(&bar->gameObject());
    Frame();
    EXPECT_EQ(game::IEvolveEffect::instance(), nullptr);
}

// ---- HUD ----

class HudOverlay : public hud_test::HudSceneTest {
protected:
    // The overlay is made within one load, so the HUD wakes with its links set. The vignette
    // starts off so that a test can see it being turned on.
    void Build() {
        scene.BeginLoad();
        engine::GameObject* root = scene.CreateGameObject("HUD");
        icons = scene.CreateGameObject("FishIcons", root);
        pause = scene.CreateGameObject("Pause", root);
        vignette = scene.CreateGameObject("Vignette", root);
        vignette->SetActive(false);
        eaten = MakeText("FishEaten", root);
        slider = scene.CreateGameObject("Exp", root)->AddComponent<engine::Image>();
        hud = root->AddComponent<game::HUD>();
        hud->fishTransform = icons;
        hud->pauseButton = pause;
        hud->vignette = vignette;
        hud->fishEatenText = eaten;
        hud->expSlider = slider;
        scene.EndLoad();
    }
    engine::GameObject* icons = nullptr;
    engine::GameObject* pause = nullptr;
    engine::GameObject* vignette = nullptr;
    engine::Text* eaten = nullptr;
    engine::Image* slider = nullptr;
    game::HUD* hud = nullptr;
};

TEST_F(HudOverlay, IconsCopyEveryArtLevelHiddenOnTheUILayer) {
    std::vector<std::string> asked;
    game_test::Links::characterModel = [&](const std::string& name, int level) {
        asked.push_back(name + std::to_string(level));
        return ModelTemplate(name, level);
    };
    Build();
    engine::GameObject* artObj = scene.Instantiate(*ArtTemplate("Rex", 3));
    auto* art = artObj->GetComponent<game::CharacterArt>();

    game::IFishIcons* hudIcons = game::IFishIcons::instance();
    ASSERT_EQ(hudIcons, hud);
    hudIcons->UpdateFishIcons(*art);
    hudIcons->UpdateFishIcons(*art); // again: the old icons go at once
    EXPECT_EQ(asked, (std::vector<std::string>{"Rex0", "Rex1", "Rex2", "Rex0", "Rex1", "Rex2"}));
    engine::Transform& t = icons->transform();
    ASSERT_EQ(t.childCount(), 3);
    const int ui = engine::Layers::NameToLayer("UI");
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& icon = t.GetChild(i)->gameObject();
        EXPECT_EQ(icon.name, "Art Level - " + std::to_string(i));
        EXPECT_FALSE(icon.activeSelf());
        EXPECT_EQ(icon.layer, ui);
        // The model's child is checked as well, so the layer must be applied to the whole model
        // and not just to its root.
        EXPECT_EQ(icon.transform().GetChild(0)->gameObject().layer, ui);
    }

    // The icon of the next level shows; indices past the icons are skipped.
    hudIcons->UpdateFishIcon(0, 1);
    EXPECT_TRUE(t.GetChild(1)->gameObject().activeSelf());
    hudIcons->UpdateFishIcon(1, 2);
    EXPECT_FALSE(t.GetChild(1)->gameObject().activeSelf());
    EXPECT_TRUE(t.GetChild(2)->gameObject().activeSelf());
    hudIcons->UpdateFishIcon(2, 3); // at the cap there is no next fish
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(t.GetChild(i)->gameObject().activeSelf());
    hudIcons->UpdateFishIcon(7, 1);
    EXPECT_TRUE(t.GetChild(1)->gameObject().activeSelf());
}

TEST_F(HudOverlay, PauseButtonOnlyAfterTheHatchTutorialScreen) {
    Build();
    EXPECT_FALSE(pause->activeSelf());
    game::SaveHandler::SetInt("FTUE_Finished_FTUE_HatchEgg_TapHatchButton", 1);
    // The HUD decides on the button when it is enabled, so switching it off and on makes it look
    // at the saved flag again.
    hud->gameObject().SetActive(false);
    hud->gameObject().SetActive(true);
    EXPECT_TRUE(pause->activeSelf());
    // The tutorial's own answer wins when it is in the scene.
    game_test::Links::hasTutorialScreenBeenShown = [](const std::string&) { return false; };
    hud->gameObject().SetActive(false);
    hud->gameObject().SetActive(true);
    EXPECT_FALSE(pause->activeSelf());
}

TEST_F(HudOverlay, FrenzyVignetteAndResetOnNewRound) {
    Build();
    Frame(); // start step subscribes
    ASSERT_EQ(game::IFishIcons::instance(), hud);
    game::IFishIcons::instance()->ToggleFrenzy(true);
    EXPECT_TRUE(vignette->activeSelf());
    game::IFishIcons::instance()->ToggleFrenzy(false);
    EXPECT_FALSE(vignette->activeSelf());

    // Level, count, text and slider get values other than zero first, so the zeros checked below
    // must come from the reset. No frame runs after the event: the text and the slider are cleared
    // within it.
    hud->addXP(30);
    hud->fishEaten = 4;
    hud->level = 2;
    eaten->text = "4";
    slider->fillAmount = 0.7f;
    game::GameController::ResetGame().Raise();
    EXPECT_EQ(hud->experience, 0);
    EXPECT_EQ(hud->level, 0);
    EXPECT_EQ(hud->fishEaten, 0);
    EXPECT_EQ(hud->currentSliderExp, 0);
    EXPECT_EQ(hud->expProgression, 0);
    EXPECT_EQ(eaten->text, "0");
    EXPECT_EQ(slider->fillAmount, 0);
}

} // namespace

// Growing shows: a level-up names the new level (counted from 1, as the table's "LEVEL n"
// phrases are); a new evolution stage says "Evolved!", flashes and plays its fanfare; the
// banner pops in, leaves after its time and goes at once when a round starts.
TEST_F(HudOverlay, GrowthBannerNamesTheLevelAndMarksANewStage) {
    std::vector<std::string> flashes;
    game_test::Links::playWhiteFlash = [&](const std::string& anim) { flashes.push_back(anim); };
    Build();
    engine::GameObject* banner = scene.CreateGameObject("Banner", &hud->gameObject());
    engine::Text* title = MakeText("Title", banner);
    engine::Text* number = MakeText("Number", banner);
    banner->SetActive(false);
    hud->levelUpBanner = banner;
    hud->levelUpTitle = title;
    hud->levelUpLevel = number;
    Frame();

    struct Case {
        int level;
        bool stage;
        const char* title;
        const char* number;
        std::vector<std::string> flashes;
    };
    // The level passed in counts from 0, so 1 reads "LEVEL 2" and 5 reads "LEVEL 6". An empty list
    // means that no flash is wanted.
    const Case cases[] = {
        {1, false, "Level Up!", "LEVEL 2", {}},
        {5, true, "Evolved!", "LEVEL 6", {"Flash_Soft"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        flashes.clear();
        engine::Audio::Stop("UI_EOR_Burst");
        hud->ShowLevelUp(c.level, c.stage);
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_EQ(title->text, c.title);
        EXPECT_EQ(number->text, c.number);
        EXPECT_EQ(flashes, c.flashes);
        EXPECT_EQ(engine::Audio::IsPlaying("UI_EOR_Burst"), c.stage);
        Frame();
        EXPECT_GT(banner->transform().localScale().x, 1.0f) << "it pops in";
        // At 60 frames a second this covers the banner's whole time; the cast drops any part of a
        // frame, and the two extra frames make up for it.
        Frames(static_cast<int>(hud->bannerTime * 60) + 2);
        EXPECT_FALSE(banner->activeSelf());
    }
    // No frame runs between showing the banner and the check, so the event itself must hide it,
    // not the banner's timer.
    hud->ShowLevelUp(2, false);
    game::GameController::ResetGame().Raise();
    EXPECT_FALSE(banner->activeSelf());
}
