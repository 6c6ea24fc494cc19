/*
 * Checks what happens when the fish's health reaches zero in a running round: state, score and
 * sounds change at once, while the hand-over to the end-of-round screen comes a frame later or
 * after a popup is confirmed. The fixture replaces the links to ads, panels and the end-of-round
 * screen with recorders that append to one shared trace, so tests compare the order of calls as a
 * list of strings. A test typically sets the health to 0, steps some frames and reads the trace.
 * The later tests cover the stored fish count, restarting by a tap, and saving on loss of focus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/economy/Inventory.h"
#include "game/player/PlayerTestSupport.h"
#include "game/ui/PopupWindowUI.h"
#include "game/pools/PFXColours.h"
#include "game/pools/PFXPool.h"

using namespace player_test;
using engine::Audio;
using game::GameController;
using game::GameStates;
using game::Inventory;
using game::PanelID;
using game_test::Links;
using C = game::Inventory::CurrencyTypes;
using PS = game::Player::PlayerStates;

namespace {

// A round in progress with the end-of-round links recorded in the trace.
class PlayerDeathTest : public PlayerTest {
protected:
    // The recording links go in before Build and StartRound, and the trace is cleared last, so
    // each test begins with a live round and an empty record.
    void SetUp() override {
        PlayerTest::SetUp();
        Links::eorInit = [](bool first) { Trace(first ? "eor tutorial" : "eor"); };
        game_test::BuildTracePanels(
            scene, [](PanelID id) { Trace("show " + std::to_string(static_cast<int>(id))); },
            [](PanelID id) { Trace("hide " + std::to_string(static_cast<int>(id))); });
        Links::showCustomAd = [](bool on) { Trace(on ? "ad on" : "ad native"); };
        Build();
        StartRound();
        trace.clear();
    }
    // The full hand-over in its required order. Panels appear as the number of their PanelID,
    // matching what the show and hide recorders write.
    std::vector<std::string> EndOfRoundCalls() const {
        return {"ad native", "eor", "hide " + std::to_string(static_cast<int>(PanelID::Game)),
                "show " + std::to_string(static_cast<int>(PanelID::EOR))};
    }
    // The builder writes "fx <name>" when it runs, which is how a test sees which effect was made.
    // It captures the name by value because it runs after this function has returned. The
    // particles do not loop and last 0.1 s.
    engine::TemplatePtr Effect(const std::string& name) {
        return engine::MakeTemplate(name, [name](engine::GameObject& root) {
            Trace("fx " + name);
            auto* ps = root.AddComponent<engine::ParticleSystem>();
            ps->main.loop = false;
            ps->main.duration = 0.1f;
        });
    }
};

TEST_F(PlayerDeathTest, DeathEndsTheRoundAndHandsOverOneFrameLater) {
    Inventory::Currencies.Set(C::HiScore, 100);
    Inventory::Currencies.Set(C::CurrentScore, 300);
    player->fishEaten = 17;
    engine::PlayerPrefs::SetString("selectedCharacter", "Rex");
    // Only "Rex" yields a sound, so the check on VO_Death_Test also proves that the name came from
    // the stored selectedCharacter.
    Links::characterDeathVoice = [](const std::string& name) {
        return name == "Rex" ? std::string("VO_Death_Test") : std::string();
    };
    // One frame at low health comes first, so the silent time warning and the white material
    // checked below follow a frame spent close to death.
    player->SetHealth(10);
    Frame();
    player->SetHealth(0);

    EXPECT_EQ(player->currentState(), PS::Dead);
    EXPECT_EQ(GameController::currentState(), GameStates::EOR);
    EXPECT_EQ(Inventory::Currencies.Get(C::HiScore), 300); // at once, before the screen
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalFishEaten"), 17);
    EXPECT_FALSE(player->rotator->gameObject().activeSelf());
    EXPECT_TRUE(Audio::IsPlaying("Death_Impact"));
    EXPECT_TRUE(Audio::IsPlaying("Death_Generic"));
    EXPECT_TRUE(Audio::IsPlaying("VO_Death_Test"));
    EXPECT_TRUE(Audio::IsCategoryPaused("Move"));
    EXPECT_FALSE(Audio::IsPlaying("UI_TimeWarning"));
    EXPECT_EQ(material->color, engine::Color::white);
    // Still inside the frame of the death: nothing has been handed over, although the state is
    // already EOR.
    EXPECT_TRUE(trace.empty());

    Frame();
    EXPECT_EQ(trace, EndOfRoundCalls());
    // Frozen from now on: no drain, no movement.
    const engine::Vec3 at = playerObj->transform().position();
    Frames(10);
    EXPECT_EQ(playerObj->transform().position(), at);
    EXPECT_EQ(trace, EndOfRoundCalls());
}

TEST_F(PlayerDeathTest, ALowerScoreLeavesTheBestScore) {
    Inventory::Currencies.Set(C::HiScore, 400);
    Inventory::Currencies.Set(C::CurrentScore, 300);
    player->SetHealth(0);
    EXPECT_EQ(Inventory::Currencies.Get(C::HiScore), 400);
}

TEST_F(PlayerDeathTest, ASecondDeathInTheSameFrameDoesNothing) {
    player->SetHealth(0);
    // Both a direct Die and another drop to zero must be ignored once the fish is dead. If each
    // one scheduled its own hand-over, the trace would hold the calls more than once; the second
    // frame gives such a repeat time to show up.
    player->Die();
    player->SetHealth(0);
    Frame();
    Frame();
    EXPECT_EQ(trace, EndOfRoundCalls());
}

TEST_F(PlayerDeathTest, GodModeReachesZeroButTheRoundGoesOn) {
    player->godMode = true;
    player->SetHealth(0);
    // The health itself is not protected, only the death that would follow from it.
    EXPECT_FLOAT_EQ(player->currentHealth, 0);
    EXPECT_NE(player->currentState(), PS::Dead);
    EXPECT_EQ(GameController::currentState(), GameStates::Game);
    Frames(2);
    EXPECT_TRUE(trace.empty());
}

TEST_F(PlayerDeathTest, FirstTutorialDeathWaitsForThePopupAndPaysFiveHundred) {
    std::string askedFor;
    // Returning true reports that the tutorial popup is being shown, which is what makes the death
    // wait for its confirmation.
    Links::showTutorialScreenIfNecessary = [&](const std::string& key) {
        askedFor = key;
        return true;
    };
    auto* window = scene.CreateGameObject("Popups")->AddComponent<game::PopupWindowUI>();
    Inventory::Currencies.Set(C::CurrentScore, 42);
    player->SetHealth(0);
    Frames(3);
    EXPECT_EQ(askedFor, "FTUE_Eggs_Eggsperience");
    // Three frames would be enough for a normal hand-over, yet only the ad call has been made: the
    // rest is held until the popup is confirmed.
    EXPECT_EQ(trace, (std::vector<std::string>{"ad native"}));
    ASSERT_TRUE(window->ConfirmCallback);
    // A copy is called, so the function stays alive even if running it replaces the window's own
    // ConfirmCallback.
    std::function<void()> confirm = window->ConfirmCallback;
    confirm();
    // The score is set to 500, not raised by it: 42 plus 500 would give 542.
    EXPECT_EQ(Inventory::Currencies.Get(C::CurrentScore), 500);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"ad native", "eor tutorial",
                                        "hide " + std::to_string(static_cast<int>(PanelID::Game)),
                                        "show " + std::to_string(static_cast<int>(PanelID::EOR))}));
}

TEST_F(PlayerDeathTest, DeathEffectComesFromTheLevelOrTheFishsDefault) {
    managers->AddComponent<game::PFXPool>();
    player->deathPFX = Effect("default");
    settings->progressionSettings[1].deathPFX = Effect("level1");
    struct Case {
        int level;
        const char* effect;
    };
    // This test gives an effect to level 1 only, so level 0 must fall back to the fish's default.
    for (const Case c : {Case{0, "fx default"}, Case{1, "fx level1"}}) {
        SCOPED_TRACE(c.level);
        // The previous case left the fish dead, so each case needs a new round. The trace is
        // cleared afterwards to drop whatever the start recorded.
        StartRound();
        player->level = c.level;
        trace.clear();
        player->SetHealth(0);
        // No frame is stepped, so the effect must be created within SetHealth and come before the
        // other calls. The assertion guards front(), which is undefined on an empty vector.
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.front(), c.effect);
    }
}

TEST_F(PlayerDeathTest, DeathPutsEveryTrailBackToItsDefaultWidth) {
    GrowTo(1);
    Frames(30);
    const float w = player->defaultTrailRendererWidth;
    ASSERT_NE(player->trailRend->widthMultiplier, 1.0f);
    player->SetHealth(0);
    // All art levels are checked, not just the one in use, so a trail widened at one level cannot
    // carry over into the next round.
    for (const auto& a : player->artContainer->characterArtLevels)
        EXPECT_FLOAT_EQ(a.characterTrail->widthMultiplier, w);
    // A pending model change is dropped with the model.
    StartRound();
    player->SetLevel(1);
    player->SetHealth(0);
    EXPECT_FALSE(player->IsInvoking("UpgradeArt"));
}

TEST_F(PlayerDeathTest, TotalFishEatenGrowsAcrossRoundsAndSurvivesARestart) {
    engine::PlayerPrefs::SetInt("TotalFishEaten", 5);
    // The stored count is read when a player is created, so the existing one has to go before the
    // 5 can take effect. The frame in between lets the destruction complete.
    scene.Destroy(playerObj);
    Frame();
    RebuildPlayer();
    StartRound();
    EXPECT_EQ(player->fishEaten, 5);
    // One fish in the first round and two in the second: 5 + 1 + 2 = 8. fishEaten is a running
    // total that replaces the stored value; adding it to the store at each death would give 5 + 6
    // + 8 = 19.
    for (int round : {1, 2}) {
        SCOPED_TRACE(round);
        for (int i = 0; i < round; ++i) {
            StillFish* fish = MakeFish("fish", {0, 0}, 0);
            Frame();
            ASSERT_EQ(fish->killed, 1);
        }
        player->SetHealth(0);
        Frame();
        StartRound();
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalFishEaten"), 8);
    // A new start of the game reads the stored count.
    scene.Destroy(playerObj);
    Frame();
    EXPECT_EQ(game::Player::instance(), nullptr);
    RebuildPlayer();
    EXPECT_EQ(player->fishEaten, 8);
}

TEST_F(PlayerDeathTest, ATapWhileDeadRestartsOnlyInTheGameState) {
    player->SetHealth(0);
    Frames(2);
    // Press and release each get a frame of their own, and the event is fed before BeginFrame so
    // that the same frame sees it.
    auto tap = [&] {
        engine::Input::FeedPointerDown(0, {10, 10});
        engine::Input::BeginFrame(kDt);
        Frame();
        engine::Input::FeedPointerUp(0, {10, 10});
        engine::Input::BeginFrame(kDt);
        Frame();
    };
    tap(); // in EOR the world is frozen
    EXPECT_EQ(player->currentState(), PS::Dead);
    GameController::SetCurrentState(GameStates::Game);
    // Ten frames of 1/60 s are about 0.17 s, beyond the first 0.1 s in which a tap is ignored.
    Frames(10); // past the round clock's grace time
    tap();
    EXPECT_EQ(player->currentState(), PS::InWater);
    EXPECT_FLOAT_EQ(player->currentHealth, 50);
}

TEST_F(PlayerDeathTest, LosingFocusCommitsTheStore) {
    engine::PlayerPrefs::SetInt("TotalFishEaten", 3);
    // Confirms that there is something to save; otherwise the check after the loss of focus would
    // pass without a commit.
    ASSERT_TRUE(engine::PlayerPrefs::HasUnsavedChanges());
    scene.SendApplicationFocus(false);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    // Red stands for a tint left over from play, so the return to white on quitting can be seen.
    material->color = engine::Color::red;
    scene.SendApplicationQuit();
    EXPECT_EQ(material->color, engine::Color::white);
}

} // namespace
