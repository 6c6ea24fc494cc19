/*
 * Drives the hand-built player fish through set-up, meter writes, level-ups, hunger, touch-hold
 * charging, state changes and restarts, and reads the outcome from its fields, models, camera,
 * material and sounds. Build runs the start steps in Menu; tests that need growth or hunger then
 * call StartRound, because a full meter levels the fish up only in Game. Time passes only through
 * Frame and Frames, at 1/60 s a step, so delays are checked by counting frames on either side of
 * them. Preferences and hooks that the start steps read have to be set before Build, while hooks
 * that record later calls are installed just before the action under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/input/InputHandler.h"
#include "game/player/PlayerTestSupport.h"

using namespace player_test;
using engine::Audio;
using engine::Vec2;
using engine::Vec3;
using game::GameController;
using game::GameStates;
using game::Player;
using game_test::Links;
using PS = game::Player::PlayerStates;

namespace {

bool Shown(const game::CharacterArt& art, int i) {
    // Reads the model's own switch, not whether its parents are active. The index is not
    // range-checked, so it must be below the number of models given to Build.
    return art.characterArtLevels[static_cast<size_t>(i)].artGO->activeSelf();
}

// ---- set-up ----

TEST_F(PlayerTest, SetUpFillsTheMeterInTheMenuWithoutGrowing) {
    // Has to be stored before Build, since the start steps load the running total into fishEaten.
    engine::PlayerPrefs::SetInt("TotalFishEaten", 41);
    Build();
    EXPECT_EQ(Player::instance(), player);
    EXPECT_EQ(GameController::currentState(), GameStates::Menu);
    // The full meter of the first write is in Menu, so no level-up; then half.
    EXPECT_EQ(player->level, 0);
    EXPECT_FLOAT_EQ(player->currentHealth, 50);
    // The fixture supplies twelve progression entries, 0 to 11, and the cap comes out at 10.
    EXPECT_EQ(player->levelCap, 10);
    EXPECT_EQ(player->fishEaten, 41);
    EXPECT_FLOAT_EQ(player->currentMoveSpeed, 5);
    // The length of a full charge is the end time of the boost curve, which Tune sets to run from
    // 0 to 0.5.
    EXPECT_FLOAT_EQ(player->totalBoostTime, 0.5f);
    EXPECT_TRUE(Audio::IsPlaying("Move_Loop"));
    EXPECT_FALSE(engine::Input::multiTouchEnabled());

    const auto& art = *player->artContainer;
    EXPECT_TRUE(Shown(art, 0));
    EXPECT_FALSE(Shown(art, 1));
    // artObj is the address of an element inside the vector, so it stays valid only while
    // characterArtLevels is not reallocated.
    EXPECT_EQ(player->artObj, &player->artContainer->characterArtLevels[0]);
    EXPECT_EQ(player->rotator, &art.characterArtLevels[0].artGO->transform());
    EXPECT_FLOAT_EQ(player->defaultCamOrtho, 10);
    EXPECT_FLOAT_EQ(camera->targetOrthoSize, 10);
    EXPECT_FLOAT_EQ(player->defaultTrailRendererWidth, 1);
    EXPECT_EQ(player->col->size(), (Vec2{1, 0.5f}));
    // The camera zoom follows the player's level through its late-bound link.
    player->level = 3;
    // The level was written straight to the field, with no SetLevel call, so the link must read
    // the live value and not one passed on by a level-up.
    EXPECT_EQ(game::CameraController::playerLevel(), 3);
}

TEST_F(PlayerTest, SelectedCharacterReplacesTheDefaultArtWithACopy) {
    engine::PlayerPrefs::SetString("selectedCharacter", "Rex");
    int builds = 0;
    auto rex = engine::MakeTemplate("RexArt", [&](engine::GameObject& root) {
        // The builder runs once for each copy made of the template, so this counter shows how many
        // copies the player took.
        ++builds;
        auto* art = root.AddComponent<game::CharacterArt>();
        art->name = "Rex";
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* m = root.scene().CreateGameObject("Rex" + std::to_string(i), &root);
            m->SetActive(false); // the player shows the model of its level
            game::ArtObject a;
            a.artGO = m;
            a.colliderRect = engine::Rect(0, 0, 2, 1);
            art->characterArtLevels.push_back(a);
        }
    });
    std::string asked;
    // Installed before Build because the art is looked up by name during the start steps.
    Links::characterArt = [&](const std::string& name) {
        asked = name;
        return rex;
    };
    Build();
    Frame(); // the old art is gone at the end of a frame
    EXPECT_EQ(asked, "Rex");
    EXPECT_EQ(builds, 1);
    ASSERT_TRUE(player->artContainer.alive());
    EXPECT_EQ(player->artContainer->name, "Rex");
    EXPECT_EQ(player->artContainer->gameObject().parent(), playerObj);
    EXPECT_EQ(scene.Find("Art"), nullptr);
    EXPECT_TRUE(Shown(*player->artContainer, 0));
    EXPECT_FALSE(Shown(*player->artContainer, 1));
    // The collider follows the new art's rectangle, 2 x 1 at scale 1, where the default art would
    // have left 1 x 0.5.
    EXPECT_EQ(player->col->size(), (Vec2{2, 1}));
}

// The speed buff begins at character level 3 and the hunger buff at 6, and the first is kept when
// the second arrives. The factors 1.5 and 0.5 are the ones SetUp puts in the settings.
TEST_F(PlayerTest, EvolutionBuffsByCharacterLevel) {
    struct Case {
        int evo;
        float speed, hunger;
    };
    for (const Case c : {Case{0, 1, 1}, Case{2, 1, 1}, Case{3, 1.5f, 1}, Case{5, 1.5f, 1},
                         Case{6, 1.5f, 0.5f}, Case{9, 1.5f, 0.5f}}) {
        SCOPED_TRACE(c.evo);
        engine::PlayerPrefs::SetString("selectedCharacter", "Sea Monkey");
        // The level is stored under the character's name in lower case, although the selection
        // itself keeps its capitals.
        engine::PlayerPrefs::SetInt("sea monkey_Level", c.evo);
        // Only the first case builds the fish. The later ones change the stored level and apply
        // the buffs again to the same player.
        if (!player) Build();
        player->ApplyEvoBuffs();
        EXPECT_EQ(player->GetEvoLevel(), c.evo);
        EXPECT_FLOAT_EQ(player->speedMultiplier, c.speed);
        EXPECT_FLOAT_EQ(player->hungerMultiplier, c.hunger);
    }
}

// ---- health and levels ----

TEST_F(PlayerTest, HealthWritesClampGrowAndRaiseBeforeStoring) {
    Build();
    StartRound();
    std::vector<std::pair<float, float>> seen;
    // Starts at a value the meter cannot hold, so a callback that never ran would show.
    float storedDuringRaise = -1;
    Player::OnHealthChanged.Subscribe([&](float o, float n) {
        seen.emplace_back(o, n);
        storedDuringRaise = player->currentHealth;
    });

    player->SetHealth(70);
    EXPECT_FLOAT_EQ(player->currentHealth, 70);
    // Subscribers still see the old 50 in the field while the event carries 70, so a handler that
    // needs the new value must take it from its second argument.
    EXPECT_FLOAT_EQ(storedDuringRaise, 50);
    // Over the top: clamped to the maximum, which grows the fish and halves the meter.
    player->SetHealth(250);
    // 250 is cut to 100, that full meter raises the level from 0 to 1, and the meter is halved to
    // 50. All this happens before the event, which is why the write reports a single change from
    // 70 to 50 and never mentions 100.
    EXPECT_EQ(player->level, 1);
    EXPECT_FLOAT_EQ(player->currentHealth, 50);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], (std::pair<float, float>{70, 50}));
}

TEST_F(PlayerTest, FullMeterOutsideTheGameDoesNotGrow) {
    Build();
    // The meter stays full from one state to the next, so switching state alone must not trigger
    // the growth either.
    for (GameStates s : {GameStates::Menu, GameStates::Pause, GameStates::EOR}) {
        GameController::SetCurrentState(s);
        player->SetHealth(100);
        EXPECT_EQ(player->level, 0);
        EXPECT_FLOAT_EQ(player->currentHealth, 100);
    }
}

TEST_F(PlayerTest, AtTheCapAFullMeterOnlyHalves) {
    Build();
    StartRound();
    player->levelCap = 2;
    // GrowTo lets each art change finish, so no UpgradeArt is pending before the full meter below
    // and the IsInvoking check speaks for that write alone.
    GrowTo(2);
    const Vec3 target = player->targetScale;
    player->SetHealth(100);
    EXPECT_EQ(player->level, 2);
    EXPECT_FLOAT_EQ(player->currentHealth, 50);
    EXPECT_EQ(player->targetScale, target);
    EXPECT_FALSE(player->IsInvoking("UpgradeArt"));
    // Writes of the same level or past the cap are ignored outright.
    const float last = player->lastLevelUpTime;
    // Moves the clock on, so that an ignored write which still stamped lastLevelUpTime would be
    // noticed.
    Frames(5);
    player->SetLevel(2);
    player->SetLevel(3);
    EXPECT_EQ(player->level, 2);
    EXPECT_FLOAT_EQ(player->lastLevelUpTime, last);
}

TEST_F(PlayerTest, LevelUpShowsTheNewModelAfterTheDelay) {
    Build();
    StartRound();
    int levelUps = 0;
    Player::OnLevelUp.Subscribe([&] { ++levelUps; });
    std::vector<std::pair<int, int>> icons;
    Links::updateFishIcon = [&](int a, int b) { icons.emplace_back(a, b); };
    int evolveBar = 0;
    Links::playEvolvePFX = [&] { ++evolveBar; };
    Frames(3);

    player->SetHealth(100);
    const auto& art = *player->artContainer;
    EXPECT_EQ(player->level, 1);
    EXPECT_FLOAT_EQ(player->lastLevelUpTime, GameController::GetGameTime());
    // Zoom for level 1 in the fixture's settings: 10 + 2 x 1. It is set at once, ahead of the
    // model change.
    EXPECT_FLOAT_EQ(camera->targetOrthoSize, 12);
    EXPECT_GT(camera->currentShakeTimer, 0.4f);
    EXPECT_EQ(evolveBar, 1);
    // The pair is the old and the new level, both counted from one, so growing from 0 to 1 gives 1
    // and 2.
    EXPECT_EQ(icons.back(), (std::pair<int, int>{1, 2}));
    // The old model stays until the change, and size growth waits for it.
    EXPECT_TRUE(Shown(art, 0));
    EXPECT_FALSE(Shown(art, 1));
    EXPECT_EQ(player->currentTrailLevel, 0);
    EXPECT_EQ(levelUps, 0);
    // The change is due after 0.3 s: 16 frames stop short of it, and the 3 that follow reach 19
    // frames, about 0.32 s.
    Frames(16); // 0.27 s
    EXPECT_FALSE(Shown(art, 1));
    Frames(3);
    EXPECT_TRUE(Shown(art, 1));
    EXPECT_FALSE(Shown(art, 0));
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(player->currentTrailLevel, 1);
    EXPECT_EQ(player->targetScale, (Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(player->cameraShakeMod, 1.2f);
    // The level's rectangle of 1 x 0.5 is multiplied by its scale of 1.5.
    EXPECT_EQ(player->col->size(), (Vec2{1.5f, 0.75f}));
    // The offset is the rectangle's own 0.1, not scaled with the size, which would have made it
    // 0.15.
    EXPECT_EQ(player->col->offset(), (Vec2{0.1f, 0}));
    EXPECT_EQ(player->m_anim.get(), art.characterArtLevels[1].characterAnimator.get());
    // The trail width carries over from the old model and grows to the new designed width
    // times the level's scale.
    EXPECT_FLOAT_EQ(player->defaultTrailRendererWidth, 2);
    // Designed width 2 times scale 1.5. The width in use starts from the old model's 1 and needs
    // time to get there, hence the small tolerance first and the exact check two seconds later.
    EXPECT_FLOAT_EQ(player->targetTrailRendScale, 3);
    EXPECT_FLOAT_EQ(art.characterArtLevels[0].characterTrail->widthMultiplier, 1);
    EXPECT_NEAR(player->trailRend->widthMultiplier, 1, 0.05f);
    Frames(120);
    EXPECT_FLOAT_EQ(player->trailRend->widthMultiplier, 3);
}

TEST_F(PlayerTest, SecondLevelUpWithinTheDelayDoesTheFirstChangeAtOnce) {
    Build();
    StartRound();
    const auto& art = *player->artContainer;
    player->SetLevel(1);
    Frames(6); // 0.1 s
    EXPECT_TRUE(Shown(art, 0));
    // The pending change to model 1 is carried out inside this call, so no model is skipped. Model
    // 2 then waits a full 0.3 s counted from here: not shown after 16 frames, shown after 19.
    player->SetLevel(2);
    EXPECT_TRUE(Shown(art, 1));
    EXPECT_FALSE(Shown(art, 0));
    EXPECT_FALSE(Shown(art, 2));
    EXPECT_EQ(player->currentTrailLevel, 1);
    Frames(16);
    EXPECT_FALSE(Shown(art, 2));
    Frames(3);
    EXPECT_TRUE(Shown(art, 2));
    EXPECT_FALSE(Shown(art, 1));
    EXPECT_EQ(player->currentTrailLevel, 2);
}

TEST_F(PlayerTest, LevelsPastTheArtReuseTheLastModel) {
    Build(2);
    StartRound();
    // Level 4 has no model of its own among the two, so the index stops at 1 while the level, the
    // trail level and the scale keep rising. The scale is 1 + 0.5 x 4 = 3, which turns the 1 x 0.5
    // rectangle into 3 x 1.5.
    GrowTo(4);
    const auto& art = *player->artContainer;
    EXPECT_EQ(player->artObj, &player->artContainer->characterArtLevels[1]);
    EXPECT_TRUE(Shown(art, 1));
    EXPECT_FALSE(Shown(art, 0));
    // Same model, level 4's size.
    EXPECT_EQ(player->col->size(), (Vec2{3, 1.5f}));
    EXPECT_EQ(player->currentTrailLevel, 4);
}

TEST_F(PlayerTest, MajorTransformationFadesOutgrownFishAndPausesHunger) {
    Build();
    StartRound();
    // Both fish are placed 30 units away, so neither is eaten nor kills the player while it grows.
    StillFish* small = MakeFish("small", {30, 0}, 2);
    StillFish* big = MakeFish("big", {-30, 0}, 7);
    GrowTo(4);
    // The small fish needs level 2 and is already outgrown, yet ordinary level-ups leave it alone.
    EXPECT_EQ(small->faded, 0);
    // Level 5 completes an interval of 5, which makes it a major transformation. The fish needing
    // level 2 fades; the one needing 7 is still ahead of the player and stays.
    player->SetLevel(5);
    EXPECT_EQ(small->faded, 1);
    EXPECT_EQ(big->faded, 0);
    EXPECT_FLOAT_EQ(player->currentInvincibilityTimer, 2);
    EXPECT_GE(camera->currentShakeTimer, 0.99f);
}

TEST_F(PlayerTest, HungerPausesForTheLongerOfLevelDelayAndStageInvincibility) {
    struct Case {
        int toLevel;
        float levelUpDelay;
        float pause; // seconds without drain after the level-up
    };
    // The stage invincibility lasts 2 s and applies at level 5 only, so the expected pauses are
    // 0.5, then the larger of 0.5 and 2, then the larger of 3 and 2.
    for (const Case c : {Case{1, 0.5f, 0.5f}, Case{5, 0.5f, 2.0f}, Case{5, 3.0f, 3.0f}}) {
        SCOPED_TRACE(c.toLevel * 10 + c.levelUpDelay);
        if (!player) Build();
        StartRound();
        player->healthDepletionRate = engine::Curve::Constant(6);
        player->healthDepletionLevelUpDelay = c.levelUpDelay;
        // Written directly so that a single SetLevel makes the step under test, without the pauses
        // of the levels in between.
        player->level = c.toLevel - 1;
        player->SetLevel(c.toLevel);
        const float h = player->currentHealth;
        // Stops three frames before the pause ends. For 0.5 s that is 27 frames, and the meter
        // must not have moved.
        Frames(static_cast<int>(std::floor(c.pause * 60)) - 3);
        EXPECT_FLOAT_EQ(player->currentHealth, h);
        // About 27 of these frames fall after the pause, draining some 2.7 at 6 per second. The
        // bound of 3.6 would be broken if the drain had begun much earlier.
        Frames(30);
        EXPECT_LT(player->currentHealth, h);
        EXPECT_GT(player->currentHealth, h - 6 * 0.6f);
    }
}

TEST_F(PlayerTest, HungerDrainsByLevelAndBuffNotInGodMode) {
    Build();
    StartRound();
    // The curve gives 6 + level per second. One second at level 0 takes 50 to 44, and one at level
    // 4 with the 0.5 buff takes 5 more, to 39.
    player->healthDepletionRate = engine::Curve::Linear(0, 6, 10, 16);
    Frames(60);
    EXPECT_NEAR(player->currentHealth, 44, 0.01f);
    player->hungerMultiplier = 0.5f;
    // Set without SetLevel, which would also start the pause in hunger that follows a level-up.
    player->level = 4; // 10 per second at level 4
    Frames(60);
    EXPECT_NEAR(player->currentHealth, 39, 0.01f);
    player->godMode = true;
    Frames(60);
    EXPECT_NEAR(player->currentHealth, 39, 0.01f);
    // Outside the game the world is frozen and the meter holds.
    player->godMode = false;
    GameController::SetCurrentState(GameStates::Pause);
    Frames(60);
    EXPECT_NEAR(player->currentHealth, 39, 0.01f);
}

TEST_F(PlayerTest, LowHealthFlashesRedWithTheWarningSound) {
    Build();
    StartRound();
    player->SetHealth(20);
    Frames(2);
    // The flash curve is constant at 1, so the colour is full red whatever the timer says.
    EXPECT_EQ(material->color, engine::Color::red);
    EXPECT_TRUE(Audio::IsPlaying("UI_TimeWarning"));
    EXPECT_TRUE(Audio::IsPlaying("UI_TimeWarning_Bell"));
    EXPECT_NEAR(player->lowHealthFlashTimer, 2 * kDt, 1e-5f);
    player->SetHealth(25); // the threshold itself is not low
    Frame();
    EXPECT_EQ(material->color, engine::Color::white);
    EXPECT_FALSE(Audio::IsPlaying("UI_TimeWarning"));
    EXPECT_FALSE(Audio::IsPlaying("UI_TimeWarning_Bell"));
    // The flash timer is never reset.
    player->SetHealth(10);
    Frame();
    // Two low frames before and one now. The frame spent at 25 added nothing.
    EXPECT_NEAR(player->lowHealthFlashTimer, 3 * kDt, 1e-5f);
}

// ---- touch-hold charge and states ----

TEST_F(PlayerTest, FullHoldPlaysTheChargeEffectOnceAndNeverChangesState) {
    Build();
    StartRound();
    game::InputHandler::onTouchDown.Raise();
    // A full charge takes 30 frames. After 29 the effect must not play yet; the two that follow
    // pass the mark with one frame to spare for rounding.
    for (int i = 0; i < 29; ++i) {
        Frame();
        game::InputHandler::onTouchPersist.Raise();
    }
    EXPECT_FALSE(boostPFX->isPlaying());
    for (int i = 0; i < 2; ++i) {
        Frame();
        game::InputHandler::onTouchPersist.Raise();
    }
    // Held at the full 0.5, though 31 frames add up to slightly more.
    EXPECT_FLOAT_EQ(player->currentBoostTime, 0.5f);
    ASSERT_TRUE(boostPFX->isPlaying());
    // 0.05 s is well inside the effect's 0.2 s, so it is still running when the next persist event
    // arrives, and a restart would put its time back to 0.
    Frames(3);
    game::InputHandler::onTouchPersist.Raise();
    const float t = boostPFX->time();
    EXPECT_GT(t, 0); // still the first play, not restarted
    game::InputHandler::onTouchUp.Raise();
    EXPECT_EQ(player->currentState(), PS::InWater);
    game::InputHandler::onTouchDown.Raise();
    // The next touch-down clears the charge, so each hold starts counting from nothing.
    EXPECT_FLOAT_EQ(player->currentBoostTime, 0);
    // A touch-down also leaves the (otherwise unused) boosting state.
    player->m_currentState = PS::Boosting;
    game::InputHandler::onTouchDown.Raise();
    EXPECT_EQ(player->currentState(), PS::InWater);
}

TEST_F(PlayerTest, StateAttributesSwitchBubblesAndFrenzy) {
    Build();
    std::vector<bool> frenzy;
    Links::toggleFrenzy = [&](bool on) { frenzy.push_back(on); };
    bubbleTrail->Play();
    player->SetCurrentState(PS::InAir);
    EXPECT_FALSE(bubbleTrail->isPlaying());
    player->SetCurrentState(PS::Frenzy);
    EXPECT_TRUE(bubbleTrail->isPlaying());
    EXPECT_TRUE(player->frenzyPFX->isPlaying());
    player->SetCurrentState(PS::InWater);
    EXPECT_FALSE(player->frenzyPFX->isPlaying());
    // The hook hears of frenzy being entered and left, once each. Going into the air sends
    // nothing.
    EXPECT_EQ(frenzy, (std::vector<bool>{true, false}));
    EXPECT_EQ(player->currentState(), PS::InWater);
}

TEST_F(PlayerTest, OnEnableMenuHidesTheModelByScale) {
    Build();
    // No frame runs after this, so the state and the zero scale checked below come from the call
    // itself.
    player->OnEnableMenu();
    EXPECT_EQ(player->currentState(), PS::GameStart);
    EXPECT_EQ(player->rotator->localScale(), (Vec3{0, 0, 0}));
}

TEST_F(PlayerTest, RestartPutsTheFishBackToLevelZero) {
    Build();
    playerObj->transform().SetPosition({0, 0, 0});
    StartRound();
    GrowTo(3);
    player->ModifyWantedVelocity({1, 0});
    // Swims about 0.8 units to the right, so the position check after the restart has something to
    // undo.
    Frames(10);
    player->SetCurrentState(PS::InAir);
    material->color = engine::Color::red;
    std::vector<std::pair<int, int>> icons;
    // Installed after the growth, so the first recorded pair belongs to the restart.
    Links::updateFishIcon = [&](int a, int b) { icons.emplace_back(a, b); };
    player->currentBoostTime = 0.3f;

    StartRound();
    const auto& art = *player->artContainer;
    EXPECT_EQ(player->level, 0);
    EXPECT_FLOAT_EQ(player->currentHealth, 50);
    EXPECT_EQ(player->currentState(), PS::InWater);
    EXPECT_TRUE(bubbleTrail->isPlaying());
    EXPECT_EQ(player->velocity, (Vec2{}));
    EXPECT_EQ(playerObj->transform().position(), (Vec3{}));
    EXPECT_EQ(player->scale, (Vec3{1, 1, 1}));
    EXPECT_TRUE(Shown(art, 0));
    // Index 2 is the last of the three models and the one shown at level 3, so it is the one the
    // restart has to hide.
    EXPECT_FALSE(Shown(art, 3 - 1));
    EXPECT_EQ(player->currentTrailLevel, 0);
    EXPECT_EQ(player->rotator->localEulerAngles(), (Vec3{}));
    EXPECT_EQ(material->color, engine::Color::white);
    EXPECT_FLOAT_EQ(player->currentMoveSpeed, 5);
    EXPECT_FLOAT_EQ(player->currentBoostTime, 0);
    EXPECT_FLOAT_EQ(camera->targetOrthoSize, 10);
    ASSERT_FALSE(icons.empty());
    // Level 3 back to level 0, counted from one.
    EXPECT_EQ(icons.front(), (std::pair<int, int>{4, 1}));
}

TEST_F(PlayerTest, ExperienceNeededForTheNextLevel) {
    Build();
    player->experienceCurve = engine::Curve::Linear(0, 0, 10, 1005);
    player->level = 2;
    // One level's step of the curve, 1005 / 10, rounded up. The curve's own value at level 2 would
    // be 201.
    EXPECT_EQ(player->GetTotalExpRequiredForNext(), 101); // ceiling of 100.5
}

} // namespace
