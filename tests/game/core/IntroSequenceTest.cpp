/*
 * Follows the intro from the press of the play button to the hand-over to the round: the selected
 * character's model stands in for the player fish until the animation clip ends. The fixture
 * replaces the roster, the white flash and the panels with links that record their calls, so the
 * tests read results from asked, trace and screens. Time moves only through Frame and Frames, and
 * the clip's events call PlayWhiteFlash and EnterGame on the way. The voice test is the exception:
 * it calls EnterGame itself, without an intro running.
 */
#include "game/core/IntroSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/CoreTestSupport.h"
#include "game/LinkFakes.h"
#include "game/ui/PanelID.h"

using namespace core_test;
using engine::Audio;
using game::GameController;
using game::GameStates;
using game::IntroSequence;
using game_test::Links;

namespace {

// Clip length in seconds. The frame counts below depend on it: the first 30 frames must end after
// the flash at 0.25 s but before this end, and 30 + 35 must pass it.
constexpr float kIntroLength = 1.0f;

class IntroTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        // The character is chosen through this stored preference; tests that need another one
        // overwrite the key before they start the intro or call EnterGame.
        engine::PlayerPrefs::SetString("selectedCharacter", "Shark");
        // Only "Shark" has a model. Any other name gets null, which is how the test of a character
        // without a model reaches that path.
        Links::characterModel = [this](const std::string& name, int level) {
            asked.emplace_back(name, level);
            return name == "Shark" ? sharkModel : nullptr;
        };
        // An empty string stands for a character without a voice line, unlike a null link, which
        // stands for a scene without a roster.
        Links::characterSpawnVoice = [](const std::string& name) {
            return name == "Shark" ? std::string("VO_Spawn_Shark") : std::string();
        };
        Links::playWhiteFlash = [](const std::string& anim) { Trace("flash " + anim); };
        game_test::BuildTracePanels(scene, [this](game::PanelID id) { screens.push_back(id); });

        StartGame();
        playerFish = MakeEntity("Player", {0, -3, 0});
        other = MakeEntity("Enemy");

        introObj = scene.CreateGameObject("IntroSequence");
        locator = scene.CreateGameObject("ArtLocator", introObj);
        // Off the origin on purpose: a model left at the world origin would have the local
        // position (0, -2, 1) here and fail the check for zero.
        locator->transform().SetLocalPosition({0, 2, -1});
        // The end event sits exactly on the clip's last moment, where the clip then holds, so it
        // could show up as a repeated call if it fired on each held frame.
        auto clip = engine::AnimationClip::Builder("Intro")
                        .Length(kIntroLength)
                        .Event(0.25f, "PlayWhiteFlash", "Flash_Intro")
                        .Event(kIntroLength, "EnterGame")
                        .Build();
        auto* anim = introObj->AddComponent<engine::Animator>();
        // No transition joins the two states, so the intro state, and with it the clip's events,
        // is reached only when code plays it by name.
        anim->controller = engine::AnimatorController::Builder()
                               .State("Idle", nullptr)
                               .State("ANM_IntroSequence", clip)
                               .Build();
        intro = introObj->AddComponent<IntroSequence>();
        intro->playerArtLocator = locator;
        intro->playerFish = &playerFish->gameObject();
    }

    // What the play button does.
    void PlayButton() {
        // The reset goes first because it sets the mode to Game; Init then hides the player fish
        // on top of a round that is already running.
        GameController::ResetGame().Raise();
        IntroSequence::instance()->Init();
    }

    engine::TemplatePtr sharkModel =
        engine::MakeTemplate("SharkModel", [](engine::GameObject& root) {
            // Designer placement that the intro must not keep.
            root.transform().SetLocalPosition({5, 5, 5});
            root.transform().SetLocalScale({3, 3, 3});
        });
    std::vector<std::pair<std::string, int>> asked;
    std::vector<game::PanelID> screens;
    // Two entities that count their updates: comparing them tells a hidden player fish apart from
    // an entity pass that has stopped altogether.
    TraceEntity* playerFish = nullptr;
    TraceEntity* other = nullptr;
    engine::GameObject* introObj = nullptr;
    engine::GameObject* locator = nullptr;
    IntroSequence* intro = nullptr;
};

TEST_F(IntroTest, InitShowsTheSelectedCharacterAndHidesThePlayerFish) {
    ASSERT_EQ(IntroSequence::instance(), intro);
    PlayButton();
    // The whole list is compared, so a second request or a level other than 0 fails as well.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"Shark", 0}}));
    engine::GameObject* model = intro->spawnedObj.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent(), locator);
    EXPECT_EQ(model->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(model->transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(model->activeInHierarchy());
    EXPECT_TRUE(introObj->activeSelf());
    EXPECT_FALSE(playerFish->gameObject().activeSelf());
    EXPECT_TRUE(Audio::IsPlaying("Spawn_Generic"));
    EXPECT_TRUE(intro->animator->GetCurrentAnimatorStateInfo().IsName("ANM_IntroSequence"));
    EXPECT_TRUE(screens.empty());
}

TEST_F(IntroTest, DuringTheIntroTheRoundRunsWithoutThePlayerFish) {
    PlayButton();
    EXPECT_EQ(GameController::currentState(), GameStates::Game); // written by the reset
    // Taken after the intro has started, so updates from before the fish was hidden do not count.
    int playerBefore = playerFish->updates;
    Frames(30);
    EXPECT_EQ(playerFish->updates, playerBefore);
    EXPECT_EQ(other->updates, 30);
    EXPECT_NEAR(GameController::GetGameTime(), 30 * kDt, 1e-4);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "flash Flash_Intro"), trace.end());
}

TEST_F(IntroTest, TheEndOfTheIntroEntersTheGame) {
    PlayButton();
    Frames(30);
    ASSERT_TRUE(intro->spawnedObj.alive());
    // A separate reference to the model, so its end can be checked whatever the intro does with
    // its own spawnedObj.
    engine::Ref<engine::GameObject> model = intro->spawnedObj;

    engine::LogCapture log;
    Frames(35); // past the end of the clip
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Intro sequence enter game!"));
    EXPECT_FALSE(model.alive());
    EXPECT_EQ(screens, (std::vector<game::PanelID>{game::PanelID::Game}));
    EXPECT_EQ(GameController::currentState(), GameStates::Game);
    EXPECT_TRUE(playerFish->gameObject().activeSelf());
    EXPECT_TRUE(Audio::IsPlaying("VO_Spawn_Shark"));
    // The clip holds its last frame: the end event ran once.
    Frames(60);
    EXPECT_EQ(screens.size(), 1u);
    // Being active is not enough: the fish must also be updated again after the hand-over.
    EXPECT_GT(playerFish->updates, 0);
}

TEST_F(IntroTest, StartingAgainReplacesTheShownModel) {
    PlayButton();
    engine::Ref<engine::GameObject> first = intro->spawnedObj;
    PlayButton();
    // The frame lets the destruction of the first model complete before its reference is checked.
    Frame();
    EXPECT_FALSE(first.alive());
    ASSERT_TRUE(intro->spawnedObj.alive());
    EXPECT_NE(intro->spawnedObj.raw(), first.raw());
    // Exactly one child: the old model must not stay under the locator beside the new one.
    EXPECT_EQ(locator->transform().children().size(), 1u);
}

TEST_F(IntroTest, SpawnVoiceOnlyWhenTheCharacterHasOne) {
    struct Case {
        const char* name;
        const char* selected;
        bool voiceLink;
        bool voice;
    };
    // The row without a roster must stay last, because it clears the voice link and nothing in the
    // loop sets it again.
    const Case cases[] = {
        {"character with a voice line", "Shark", true, true},
        {"character without one", "Guppy", true, false},
        {"no roster in the scene", "Shark", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Silences the line played by an earlier row, which would otherwise count as this row's
        // voice.
        Audio::Stop("VO_Spawn_Shark");
        engine::PlayerPrefs::SetString("selectedCharacter", c.selected);
        if (!c.voiceLink) Links::characterSpawnVoice = nullptr;
        intro->EnterGame();
        EXPECT_EQ(Audio::IsPlaying("VO_Spawn_Shark"), c.voice);
    }
}

TEST_F(IntroTest, CharacterWithoutAModelStillRunsTheIntro) {
    engine::PlayerPrefs::SetString("selectedCharacter", "Nobody");
    engine::LogCapture log;
    PlayButton();
    EXPECT_FALSE(intro->spawnedObj.alive());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Nobody"));
    EXPECT_FALSE(playerFish->gameObject().activeSelf());
    // 70 frames pass the end of the clip, so the fish comes back through the end event even though
    // no model was shown.
    Frames(70);
    EXPECT_TRUE(playerFish->gameObject().activeSelf());
}

} // namespace
