// The end-of-round screen: the payment into egg experience, the count, the buttons and their
// locks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/GameController.h"
#include "game/LinkFakes.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/SaveKeys.h"
#include "game/hud/EOR_UI.h"
#include "game/hud/HudTestSupport.h"
#include "game/hud/SetEORButtonsEnabled.h"

namespace {

using CT = game::Inventory::CurrencyTypes;

// Builds the end-of-round screen with faked links to the rest of the game. The order matters: the
// hooks are installed first, Build creates and wires the screen, Round writes the balances, Init
// reads them and pays the score, and StartScoreTick then runs the visible count over the following
// frames. The count only shows a payment that has already been made.
class EORTest : public hud_test::HudSceneTest {
protected:
    void SetUp() override {
        HudSceneTest::SetUp();
        InstallHooks();
    }
    // A new scene for the next case of a table (tearing the old one down clears every link).
    void Fresh() {
        // The scene is a member of the fixture, so it is destroyed and constructed again in the
        // same storage. Pointers from an earlier Build are dead until Build runs again, and the
        // base setup and the hooks have to be repeated because the teardown cleared the links.
        scene.~Scene();
        new (&scene) engine::Scene();
        HudSceneTest::SetUp();
        InstallHooks();
    }
    void InstallHooks() {
        // Fresh comes through here too, so requests recorded for one case do not leak into the
        // next.
        tutorialAsks.clear();
        settings = std::make_shared<game::GlobalSettings>();
        settings->eggXPBonus = 0.05f;
        // Has to be the name that Round uses for the level key, otherwise the evolution level
        // would be stored for another character.
        engine::PlayerPrefs::SetString(game::SaveKeys::SelectedCharacter, "Rex");
        // Records each key that is asked for and answers that no tutorial screen was shown, so the
        // end-of-round screen carries on as usual.
        game_test::Links::showTutorialScreenIfNecessary = [this](const std::string& key) {
            tutorialAsks.push_back(key);
            return false;
        };
        game_test::Links::characterArt = [](const std::string& name) {
            return ArtTemplate(name, 3);
        };
        game_test::Links::characterModel = [](const std::string& name, int level) {
            return ModelTemplate(name, level);
        };
    }

    // Creates every part the screen refers to and assigns the references before EndLoad. The hatch
    // badge is left out; the test that needs it adds its own.
    void Build() {
        scene.BeginLoad();
        scene.CreateGameObject("Settings")->AddComponent<game::SettingsContainer>()->settings =
            settings;
        engine::GameObject* root = scene.CreateGameObject("EOR");
        fish = scene.CreateGameObject("Fish", root);
        tankButton = scene.CreateGameObject("TankButtonFish", root);
        scoreText = MakeText("Score", root);
        hiText = MakeText("Hi", root);
        expText = MakeText("Exp", root);
        hiBanner = scene.CreateGameObject("HiBanner", root);
        slider = scene.CreateGameObject("Slider", root)->AddComponent<engine::Slider>();
        hatch = scene.CreateGameObject("Hatch", root)->AddComponent<engine::Button>();
        back = scene.CreateGameObject("Back", root)->AddComponent<engine::Button>();
        progress = MakeAnimator("Progress", Controller({}, {}, {"Filling"}));
        eor = root->AddComponent<game::EOR_UI>();
        eor->fishContainer = fish;
        eor->tankButtonCharacterContainer = tankButton;
        eor->scoreBannerText = scoreText;
        eor->hiScoreText = hiText;
        eor->expText = expText;
        eor->hiscoreBanner = hiBanner;
        eor->expSlider = slider;
        eor->hatchButton = hatch;
        eor->backButton = back;
        eor->eggProgressAnimator = progress;
        // Time per point before the limits on the whole count apply: 300 points take 0.6 s.
        eor->timeBetweenScoreTicks = 0.002f;
        scene.EndLoad();
    }

    // Sets the balances as they stand when a round ends, with the score not yet paid. Call it
    // before Init, which reads them. The evolution level goes to the saved preferences rather than
    // the currencies.
    void Round(int score, int eggExp, int eggMax, int hiScore, int evo = 0) {
        auto& cur = game::Inventory::Currencies;
        cur.Set(CT::CurrentScore, score);
        cur.Set(CT::EggEXP, eggExp);
        cur.Set(CT::EggEXP_Max, eggMax);
        cur.Set(CT::HiScore, hiScore);
        engine::PlayerPrefs::SetInt(game::SaveKeys::CharacterLevel("Rex"), evo);
    }
    // Frames until the count ends; the number of frames it ran.
    int CountFrames(int limit = 600) {
        int n = 0;
        while (eor->IsCounting() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    // The same object is handed to the scene's SettingsContainer in Build, so the screen reads the
    // bonus set here.
    std::shared_ptr<game::GlobalSettings> settings;
    std::vector<std::string> tutorialAsks;
    engine::GameObject* fish = nullptr;
    engine::GameObject* tankButton = nullptr;
    engine::GameObject* hiBanner = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* hiText = nullptr;
    engine::Text* expText = nullptr;
    engine::Slider* slider = nullptr;
    engine::Button* hatch = nullptr;
    engine::Button* back = nullptr;
    engine::Animator* progress = nullptr;
    game::EOR_UI* eor = nullptr;
};

// The state before the screen opens, followed by what Init should leave behind. The score is the
// raw one; paid includes any evolution bonus.
struct PayCase {
    const char* name;
    int score, eggExp, eggMax, hiScore, evo;
    bool ftue;
    int paid, eggAfter, hiAfter;
    bool asksTutorial;
};

class EORPayment : public EORTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(EORPayment, PaysTheScoreIntoEggExperience) {
    const PayCase& c = GetParam();
    Build();
    Round(c.score, c.eggExp, c.eggMax, c.hiScore, c.evo);
    ASSERT_EQ(game::IEndOfRoundScreen::instance(), eor);
    // Called through the interface, the way other parts of the game reach the screen.
    game::IEndOfRoundScreen::instance()->Init(c.ftue);
    EXPECT_EQ(eor->score, c.paid);
    // Keeps the experience from before the payment, which is where the count starts.
    EXPECT_EQ(eor->expOnEnter, c.eggExp);
    EXPECT_EQ(eor->hiscore, c.hiScore); // as read when the screen opened
    EXPECT_EQ(game::Inventory::Currencies.Get(CT::EggEXP), c.eggAfter);
    EXPECT_EQ(game::Inventory::Currencies.Get(CT::HiScore), c.hiAfter);
    // Reads the saved value as well as the one in memory. The default of -1 matches no expected
    // result, so a payment that was never saved cannot pass.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::Inventory::Collection<CT>::Key(CT::EggEXP), -1),
              c.eggAfter);
    EXPECT_EQ(tutorialAsks.size(), c.asksTutorial ? 1u : 0u);
    if (c.asksTutorial) {
        EXPECT_EQ(tutorialAsks[0], "FTUE_HatchEgg_EggReady");
    }
    EXPECT_EQ(scoreText->text, std::to_string(c.paid));
    EXPECT_EQ(hiText->text, std::to_string(c.hiScore));
    // The label still shows the old experience, since the count has not started: "50/1000" in the
    // plain case, although 150 is already stored.
    EXPECT_EQ(expText->text,
              std::to_string(std::min(c.eggExp, c.eggMax)) + "/" + std::to_string(c.eggMax));
    // Opening the screen leaves the banner hidden even in the rows where the best score has just
    // been beaten.
    EXPECT_FALSE(hiBanner->activeSelf());
}

// The bonus starts at level 9: 100 * 1.05 = 105, while level 8 still pays 100. The cap applies to
// the egg alone: 800 + 400 stops at 1000, yet the full 400 is reported as paid and recorded as the
// best score.
INSTANTIATE_TEST_SUITE_P(
    Rounds, EORPayment,
    ::testing::Values(
        PayCase{"Plain", 100, 50, 1000, 300, 0, false, 100, 150, 300, true},
        // Evolution level 9 adds 5%: the paid 105 beats the 100 recorded at death.
        PayCase{"EvolutionBonus", 100, 0, 1000, 100, 9, false, 105, 105, 105, true},
        PayCase{"BelowBonusLevel", 100, 0, 1000, 100, 8, false, 100, 100, 100, true},
        PayCase{"CappedAtThreshold", 400, 800, 1000, 0, 0, false, 400, 1000, 400, true},
        PayCase{"AlreadyFull", 50, 1000, 1000, 0, 0, false, 50, 1000, 50, true},
        // The tutorial's first round neither records a best score nor asks for the egg screen.
        PayCase{"TutorialLaunch", 100, 0, 1000, 10, 9, true, 105, 105, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EORTest, CountFillsTheBarWithinItsDurationAndUnlocksAfterTheAdStep) {
    // The three scores cover the lower limit, the plain rate and the upper limit. At 0.002 s a
    // point, 30 points would take 0.06 s and are stretched to 0.5 s, or 30 frames; 300 points take
    // 0.6 s, or 36 frames; 5000 are cut to 1 s, or 60 frames.
    struct Case {
        int score;
        int minFrames, maxFrames;
    };
    // 30 points count for 0.5 s; 5000 points for at most 1 s (0.002 s a point would be 10 s).
    // One frame more than the duration: the last one only finishes the count.
    for (const Case& c : {Case{30, 29, 32}, Case{300, 35, 38}, Case{5000, 59, 62}}) {
        Fresh();
        Build();
        Round(c.score, 100, 100000, 0);
        std::function<void()> pendingUnlock;
        game_test::Links::roundInterstitials = [&](std::function<void()> done) {
            // Keeps the callback instead of calling it, so the test can look at the screen while
            // the ad step is still open.
            pendingUnlock = done;
        };
        eor->Init();
        eor->StartScoreTick();
        EXPECT_TRUE(progress->GetBool("Filling"));
        const int frames = CountFrames();
        EXPECT_GE(frames, c.minFrames) << c.score;
        EXPECT_LE(frames, c.maxFrames) << c.score;
        // The count has to land on the exact total, however many points each frame had to cover.
        EXPECT_EQ(eor->currentEXP, 100 + c.score);
        EXPECT_EQ(expText->text, std::to_string(100 + c.score) + "/100000");
        EXPECT_FLOAT_EQ(slider->value(), (100.0f + c.score) / 100000.0f);
        EXPECT_FALSE(progress->GetBool("Filling"));
        // Locked until the between-rounds ad step hands control back.
        EXPECT_FALSE(eor->inputEnabled);
        ASSERT_TRUE(pendingUnlock);
        pendingUnlock();
        EXPECT_TRUE(eor->inputEnabled);
        // The starting point has moved on from the 100 read by Init to the total that was counted.
        EXPECT_EQ(eor->expOnEnter, 100 + c.score);
    }
}

TEST_F(EORTest, FishShrinksBackThroughItsLevels) {
    Build();
    Round(60, 0, 1000, 0);
    eor->Init();
    ASSERT_TRUE(eor->artObj);
    // No player in this scene: the fish is at level 0 and stays on its first model.
    EXPECT_TRUE(eor->artObj->characterArtLevels[0].artGO->activeSelf());
    EXPECT_FALSE(eor->artObj->characterArtLevels[1].artGO->activeSelf());
    // The tank button gets a single model, enlarged to a scale of 100.
    EXPECT_EQ(tankButton->transform().childCount(), 1);
    EXPECT_FLOAT_EQ(tankButton->transform().GetChild(0)->localScale().x, 100);
    // Opening again for the same character reuses the copy; the tank button is rebuilt.
    game::CharacterArt* first = eor->artObj.get();
    eor->Init();
    // Gives a replaced model a frame to go away before the children are counted.
    Frame();
    EXPECT_EQ(eor->artObj.get(), first);
    EXPECT_EQ(tankButton->transform().childCount(), 1);
}

// With nothing to count, the buttons never lock and no callback is needed to free them. The bar
// goes straight to the old state, 250 / 1000 = 0.25.
TEST_F(EORTest, ZeroScoreShowsTheOldBarAndLeavesButtonsUsable) {
    Build();
    Round(0, 250, 1000, 0);
    eor->Init();
    eor->StartScoreTick();
    EXPECT_FALSE(eor->IsCounting());
    EXPECT_TRUE(eor->inputEnabled);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(expText->text, "250/1000");
    EXPECT_FALSE(progress->GetBool("Filling"));
}

TEST_F(EORTest, FullBarDoesNotFill) {
    Build();
    // The egg is already at its maximum, so the 80 points change neither the stored nor the shown
    // experience and the filling animation never starts.
    Round(80, 1000, 1000, 0);
    eor->Init();
    eor->StartScoreTick();
    EXPECT_FALSE(progress->GetBool("Filling"));
    CountFrames();
    EXPECT_EQ(game::Inventory::Currencies.Get(CT::EggEXP), 1000);
    EXPECT_EQ(eor->currentEXP, 1000);
}

TEST_F(EORTest, HatchBadgeNeedsRemainingCharactersAndAReadyOrFullEgg) {
    struct Case {
        bool remaining, eggReady;
        int score;
        bool badge;
    };
    // The third row has no ready egg, but 10 + 990 fills the bar to 1000, which counts as well.
    // The last row fills it too, yet shows no badge because no character is left to hatch.
    for (const Case& c : {Case{true, false, 10, false}, Case{true, true, 10, true},
                          Case{true, false, 990, true}, Case{false, true, 990, false}}) {
        Fresh();
        Build();
        engine::GameObject* badge = scene.CreateGameObject("HatchBadge");
        eor->hatchNotification = badge;
        game_test::Links::rarityHasRemainingCharacter = [&](int rarity) {
            // Answers yes for rarity 3 alone, so a badge also proves that the screen asked about
            // that rarity.
            return c.remaining && rarity == 3;
        };
        game_test::Links::isEggReadyToHatch = [&] { return c.eggReady; };
        Round(c.score, 10, 1000, 0);
        eor->Init();
        eor->StartScoreTick();
        // Checked before any frame has run: the badge depends on the paid total, not on how far
        // the bar has moved.
        EXPECT_EQ(badge->activeSelf(), c.badge) << c.remaining << c.eggReady << c.score;
    }
}

TEST_F(EORTest, ReturnToFishTankDuringTheCountStopsIt) {
    Build();
    std::vector<std::string> calls;
    game_test::Links::toggleFishTank = [&](bool on) {
        calls.push_back(on ? "tank on" : "tank off");
    };
    game_test::Links::setFishtankCamera = [&](int p) {
        calls.push_back("camera " + std::to_string(p));
    };
    Round(500, 0, 10000, 0);
    eor->Init();
    eor->StartScoreTick();
    // 500 points count for a full second, so five frames leave the count well short of its end.
    Frames(5);
    ASSERT_TRUE(eor->IsCounting());
    const int shown = eor->currentEXP;
    eor->ReturnToFishTank();
    EXPECT_FALSE(eor->IsCounting());
    Frames(10);
    // The shown number stays where the count was stopped, while the stored experience already
    // holds all 500 points from Init.
    EXPECT_EQ(eor->currentEXP, shown);
    EXPECT_EQ(game::Inventory::Currencies.Get(CT::EggEXP), 500);
    // The order counts as well: the tank is switched on before the camera is moved.
    EXPECT_EQ(calls, (std::vector<std::string>{"tank on", "camera 0"}));
    EXPECT_EQ(game::GameController::currentState(), game::GameStates::Menu);
}

TEST_F(EORTest, ButtonsDoNothingWhileLocked) {
    Build();
    int tank = 0;
    game_test::Links::toggleFishTank = [&](bool) { ++tank; };
    // The lock is set by hand, without a count. The button handlers are then called directly, and
    // the tank toggle shows whether one of them got through.
    eor->inputEnabled = false;
    eor->ReturnToMenu();
    eor->ReturnToHatch();
    eor->ReturnToCharacterSelect();
    eor->RestartGame();
    EXPECT_EQ(tank, 0);
}

TEST_F(EORTest, RestartOutsideAPanelFailsWithTheFixedMessage) {
    Build();
    int resets = 0;
    // The subscriber shows that the reset is still announced exactly once, although the restart
    // then ends in an error.
    game::GameController::ResetGame().Subscribe([&] { ++resets; });
    engine::LogCapture log;
    eor->RestartGame();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Can't find Panel component anywhere above 'EOR' in the hierarchy"));
}

TEST_F(EORTest, TutorialAdapterLocksBackAndHatchButtons) {
    Build();
    // The adapter sits on an object of its own and is given no reference to the screen, so it has
    // to find the buttons' owner by itself.
    auto* adapter = scene.CreateGameObject("FTUELock")->AddComponent<game::SetEORButtonsEnabled>();
    adapter->SetEnabled(false);
    EXPECT_FALSE(back->interactable);
    EXPECT_FALSE(hatch->interactable);
    // The message form carries its argument as text, so "true" has to be turned into a bool; the
    // result also tells that the message was accepted.
    EXPECT_TRUE(adapter->SendMessage("SetEnabled", "true"));
    EXPECT_TRUE(back->interactable);
    EXPECT_TRUE(hatch->interactable);
}

} // namespace
