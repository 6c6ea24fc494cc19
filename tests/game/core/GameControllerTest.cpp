/*
 * Drives the game controller through its static mode and through whole scene frames, and checks
 * what follows from each. The first tests write modes as word lists and compare the stack, the log
 * and the sounds directly after the write, with no frame in between. The later ones build the
 * managers with StartGame and step frames, because the start step, the round clock, the sky blend
 * and the drawn overlay depend on them. Mode, stack, audio, sky setting, stored values and links
 * are reached through statics, so a test or table row first puts back whatever its expected values
 * depend on.
 */
#include "game/core/GameController.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/GUI.h"
#include "game/core/CoreTestSupport.h"
#include "game/LinkFakes.h"
#include "game/ui/PanelID.h"
#include "game/economy/Inventory.h"
#include "game/economy/MetaSystem.h"

using namespace core_test;
using engine::Audio;
using game::GameController;
using game::GameStates;
using game_test::Links;
using C = game::Inventory::CurrencyTypes;

namespace {

// Matches on game::ToString, so the words in the tables must be spelled exactly as that function
// writes them. An unknown word fails the test but still returns Menu, which lets the caller finish
// its list. A mode missing from the loop's list cannot be named in a table.
GameStates Parse(const std::string& w) {
    for (GameStates s : {GameStates::Menu, GameStates::Game, GameStates::Pause, GameStates::EOR,
                         GameStates::FTUEPanel})
        if (game::ToString(s) == w) return s;
    ADD_FAILURE() << "no state " << w;
    return GameStates::Menu;
}

// Runs "Menu Game Pop ..." against the static mode: a word writes that mode, "Pop" pops.
void Apply(const std::string& ops) {
    std::istringstream in(ops);
    for (std::string w; in >> w;) {
        if (w == "Pop")
            GameController::PopState();
        else
            GameController::SetCurrentState(Parse(w));
    }
}

// Takes mode names only: "Pop" is an operation for Apply, and here it would reach Parse and be
// reported as an unknown mode.
std::vector<GameStates> States(const std::string& words) {
    std::vector<GameStates> out;
    std::istringstream in(words);
    for (std::string w; in >> w;)
        out.push_back(Parse(w));
    return out;
}

// Keeps text and order but drops the level, so the comparisons built on this say nothing about how
// severe a line is.
std::vector<std::string> Texts(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.Lines())
        out.push_back(l.text);
    return out;
}

using ControllerTest = CoreSceneTest;

// ---- state stack ----

TEST_F(ControllerTest, PushRuleAndPop) {
    struct Case {
        const char* name;
        const char* ops;   // from a fresh process: Menu, empty stack
        const char* stack; // bottom first
        GameStates current;
    };
    // The rows bear out one rule: the mode being left is pushed if the stack is empty, or if the
    // mode really changes and the top is not that mode already. For "Menu Game FTUEPanel Pop",
    // Menu is pushed onto the empty stack, Game adds nothing because Menu is on top, and the panel
    // pushes Game. The pop then takes Game off and writes it as the mode, which pushes FTUEPanel
    // and leaves "Menu FTUEPanel".
    const Case cases[] = {
        {"first write pushes even the same mode", "Menu", "Menu", GameStates::Menu},
        {"first write of another mode pushes the old one", "Game", "Menu", GameStates::Game},
        {"start a round from the menu", "Menu Game", "Menu", GameStates::Game},
        {"tutorial panel during a round", "Menu Game FTUEPanel", "Menu Game",
         GameStates::FTUEPanel},
        {"end of a tutorial chain pops and pushes again", "Menu Game FTUEPanel Pop",
         "Menu FTUEPanel", GameStates::Game},
        {"one pause and resume adds two", "Menu Game Pause Game", "Menu Game Pause",
         GameStates::Game},
        {"two pause and resume cycles add four", "Menu Game Pause Game Pause Game",
         "Menu Game Pause Game Pause", GameStates::Game},
        {"the same mode again pushes nothing", "Menu Game Pause Game Game Game", "Menu Game Pause",
         GameStates::Game},
        {"menu twice pushes nothing", "Menu Menu Menu", "Menu", GameStates::Menu},
        {"end of round and back to the menu", "Menu Game EOR Menu", "Menu Game EOR",
         GameStates::Menu},
        {"pop with an empty stack does nothing", "Pop", "", GameStates::Menu},
        {"popping the last entry pushes into the empty stack", "Game Pop", "Game",
         GameStates::Menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScene(); // the mode and the stack as a new process has them
        // Stops here if anything is left over, since one old entry would change both the first
        // push and every expected stack below.
        ASSERT_TRUE(GameController::stateStack().empty());
        Apply(c.ops);
        EXPECT_EQ(GameController::stateStack(), States(c.stack));
        EXPECT_EQ(GameController::currentState(), c.current);
    }
}

// A pop logs its own line and then the same old and new pair as a direct write, because the popped
// mode is entered like any other.
TEST_F(ControllerTest, LogLines) {
    engine::LogCapture log;
    GameController::SetCurrentState(GameStates::Game);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"Old state: Menu", "New state: Game"}));

    log.Clear();
    GameController::SetCurrentState(GameStates::FTUEPanel);
    GameController::PopState();
    EXPECT_EQ(Texts(log),
              (std::vector<std::string>{"Old state: Game", "New state: FTUEPanel", "Popping state!",
                                        "Old state: FTUEPanel", "New state: Game"}));

    // Once anything was pushed the stack never empties again (popping the last entry pushes
    // the mode being left), so only a fresh process pops an empty stack.
    NewScene();
    // Cleared after the new scene is up, so that only the lines of the pop itself are compared.
    log.Clear();
    GameController::PopState();
    // With nothing to pop no mode is written, so the old and new pair is missing.
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"Popping state!"}));
}

// ---- sound per mode ----

struct Sound {
    // Compared exactly by the defaulted operator, which works because the modes in the table leave
    // the volume at exactly 0 or 1.
    float music;
    bool musicMenu, ambience, breach, movePaused;
    bool operator==(const Sound&) const = default;
};
// Found by GoogleTest through the type's namespace, so a failed row prints named values instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Sound& s) {
    return os << "{music " << s.music << ", Music_Menu " << s.musicMenu << ", Ambience "
              << s.ambience << ", Ambience_Breach " << s.breach << ", Move paused " << s.movePaused
              << "}";
}
// The values are matched to the fields of Sound by position. Four of them are bools, so a swapped
// pair would still compile and only show up as wrong expectations.
Sound Now() {
    return {Audio::GetCategoryVolume("Music"), Audio::IsPlaying("Music_Menu"),
            Audio::IsPlaying("Ambience"), Audio::IsPlaying("Ambience_Breach"),
            Audio::IsCategoryPaused("Move")};
}

TEST_F(ControllerTest, SoundOfEachMode) {
    struct Case {
        const char* ops;
        Sound sound;
    };
    // EOR and the tutorial panel bring no sound of their own: "Menu FTUEPanel" sounds like "Menu",
    // and "Menu Game FTUEPanel" and "Menu Game EOR" both sound like "Menu Game".
    const Case cases[] = {
        {"Menu", {1, true, false, true, false}},
        {"Menu Game", {0, true, true, false, false}},
        {"Menu Game Pause", {0, true, false, false, true}},
        // Leaving the pause does not resume "Move"; the pause menu does that itself.
        {"Menu Game Pause Game", {0, true, true, false, true}},
        {"Menu Game Pause Menu", {1, true, false, true, true}},
        {"Menu Game EOR", {0, true, true, false, false}},
        {"Menu Game EOR Menu", {1, true, false, true, false}},
        {"Menu FTUEPanel", {1, true, false, true, false}},
        {"Menu Game FTUEPanel", {0, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ops);
        // The rows share one scene, so each begins by silencing the beds the one before it
        // started. The mode and stack do carry over, which is harmless because every row writes
        // Menu first and only sound is compared.
        Audio::Stop("Music_Menu");
        Audio::Stop("Ambience");
        Audio::Stop("Ambience_Breach");
        // No mode in the table lifts this pause, so without this call a row that went through
        // Pause would leave "Move" paused for the rows after it.
        Audio::UnpauseCategory("Move");
        // Entering Menu while its music is stopped starts the music but leaves the volume alone,
        // so a 0 left by a Game row would otherwise last through the first word of the next row.
        Audio::SetCategoryVolume("Music", 1);
        Apply(c.ops);
        EXPECT_EQ(Now(), c.sound);
    }
}

TEST_F(ControllerTest, WritingAModeAgainRepeatsItsSoundWithoutRestartingOrDoubling) {
    // Started by hand to get a handle, with which the test can tell this very playback from a new
    // one of the same item.
    engine::AudioHandle music = Audio::Play("Music_Menu");
    GameController::SetCurrentState(GameStates::Menu);
    // Moves the playback 2 seconds into an item registered as 60 seconds long, so a restart would
    // show as a time near 0.
    Audio::Update(2.0f);
    Audio::SetCategoryVolume("Music", 0.25f); // something turned the music down
    // Counted after the first Menu write has started the breach bed, so a second copy of either
    // bed would raise the number.
    int playing = Audio::PlayingCount();
    GameController::SetCurrentState(GameStates::Menu);
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music"), 1);
    EXPECT_TRUE(Audio::IsPlaying(music));
    EXPECT_NEAR(Audio::GetTime(music), 2.0f, 1e-4); // not restarted
    EXPECT_EQ(Audio::PlayingCount(), playing);      // and the breach bed not doubled

    GameController::SetCurrentState(GameStates::Game);
    // Counted anew because entering Game swaps the breach bed for the normal one, and the earlier
    // count belongs to Menu.
    playing = Audio::PlayingCount();
    GameController::SetCurrentState(GameStates::Game); // the intro's end writes Game again
    EXPECT_EQ(Audio::PlayingCount(), playing);
    EXPECT_TRUE(Audio::IsPlaying("Ambience"));
}

// Music stopped by something else starts again on entering the menu; the volume is left.
TEST_F(ControllerTest, MenuStartsTheMenuMusicWhenItIsNotPlaying) {
    // Game turns the music volume to 0 and does not start the menu music, so the menu is entered
    // with the category silent and nothing playing in it.
    GameController::SetCurrentState(GameStates::Game);
    ASSERT_FALSE(Audio::IsPlaying("Music_Menu"));
    GameController::SetCurrentState(GameStates::Menu);
    EXPECT_TRUE(Audio::IsPlaying("Music_Menu"));
    EXPECT_FLOAT_EQ(Audio::GetCategoryVolume("Music"), 0);
}

// ---- start step and round reset ----

TEST_F(ControllerTest, StartEntersMenuAsksTheTutorialAndLoadsTheSave) {
    int tutorialAsked = 0;
    // The check inside runs at the moment the controller asks, which proves that Menu is entered
    // before the tutorial is consulted and not merely by the end of the frame.
    Links::showDueTutorialChapter = [&] {
        ++tutorialAsked;
        EXPECT_EQ(GameController::currentState(), GameStates::Menu);
    };
    BuildManagers();
    EXPECT_EQ(GameController::instance(), controller);
    // Already true before the first frame: the sky material is installed in the creation step,
    // while Menu, the tutorial and the save wait for the start step.
    EXPECT_EQ(engine::RenderSettings::skybox, controller->skyboxMat());
    EXPECT_EQ(tutorialAsked, 0); // creation step only so far
    Frame();
    EXPECT_EQ(tutorialAsked, 1);
    EXPECT_EQ(GameController::currentState(), GameStates::Menu);
    // The mode was Menu before the start step too, yet one entry appears, because the first write
    // into an empty stack always pushes.
    EXPECT_EQ(GameController::stateStack(), States("Menu"));
    // The version key in the store is the sign that the save was loaded and stamped.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::MetaSystem::SaveVersionKey),
              game::MetaSystem::SaveVersion);
    EXPECT_TRUE(game::Inventory::Currencies.HasItem(C::Coins));
    EXPECT_TRUE(Audio::IsPlaying("Music_Menu"));

    // The world waits frozen behind the menu until a round is started.
    TraceEntity* e = MakeEntity("E");
    Frames(5);
    EXPECT_EQ(e->updates, 0);
    EXPECT_FLOAT_EQ(GameController::GetGameTime(), 0);
}

// The order is entities, spawners, the controller's own handler, kits. The colour link is called
// from the controller's handler and traces the mode it sees, so "controller in Game" also shows
// that the round's mode is set before that link is called.
TEST_F(ControllerTest, ResetGameRunsTheFourControllerHandlersInOrder) {
    Links::respawnAllSpawners = [] { Trace("spawners"); };
    Links::resetPlayerMaterialColour = [] {
        Trace(std::string("controller in ") +
              std::string(game::ToString(GameController::currentState())));
    };
    Links::restartKits = [] { Trace("kits"); };
    StartGame();
    MakeEntity("E");
    // Drops whatever the start step and the new entity traced, leaving only the reset.
    trace.clear();
    GameController::ResetGame().Raise();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"E.Restart", "spawners", "controller in Game", "kits"}));
}

TEST_F(ControllerTest, LateLinksKeepTheirPlaceInTheReset) {
    StartGame();
    // The kit manager arrives after the controller's start step.
    Links::restartKits = [] { Trace("kits"); };
    // Subscribed after the start step, so it runs behind the controller's handlers. The kits link
    // was assigned late as well, but it still runs first: its place was taken at the start step
    // and the link is looked up when the event is raised.
    GameController::ResetGame().Subscribe([] { Trace("health bar"); });
    GameController::ResetGame().Raise();
    EXPECT_EQ(trace, (std::vector<std::string>{"kits", "health bar"}));
}

TEST_F(ControllerTest, ResetStartsARoundAndSavesTheCurrencies) {
    StartGame();
    auto& cur = game::Inventory::Currencies;
    // The three round values must go back to 0, while the high score and the coins must survive.
    // All five start nonzero so that a value wrongly cleared or wrongly kept shows.
    cur.Set(C::CurrentScore, 5);
    cur.Set(C::RoundScore, 7);
    cur.Set(C::FishEaten, 3);
    cur.Set(C::HiScore, 100);
    cur.Set(C::Coins, 42);
    Frames(3);

    engine::LogCapture log;
    GameController::ResetGame().Raise();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Resetting game"));
    EXPECT_EQ(GameController::currentState(), GameStates::Game);
    EXPECT_EQ(cur.Get(C::CurrentScore), 0);
    EXPECT_EQ(cur.Get(C::RoundScore), 0);
    EXPECT_EQ(cur.Get(C::FishEaten), 0);
    EXPECT_EQ(cur.Get(C::HiScore), 100);
    // The default of -1 separates a key that was never stored from a stored 0, which matters for
    // the zeroed values below.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RoundsPlayed", -1), 1);
    // Saved: the store holds the zeroed round values and the rest as they are.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cur.Key(C::CurrentScore), -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cur.Key(C::FishEaten), -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cur.Key(C::HiScore), -1), 100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cur.Key(C::Coins), -1), 42);

    // The second round starts from the end screen instead of the menu, and the counter goes on
    // from the stored 1 to 2.
    GameController::SetCurrentState(GameStates::EOR);
    GameController::ResetGame().Raise();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RoundsPlayed", -1), 2);
    EXPECT_EQ(GameController::currentState(), GameStates::Game);
}

TEST_F(ControllerTest, RoundClockRunsOnlyInGame) {
    StartGame();
    Frames(6);
    EXPECT_FLOAT_EQ(GameController::GetGameTime(), 0);
    GameController::ResetGame().Raise();
    Frames(30);
    // 30 frames of 1/60 s make 0.5 s. The tolerance covers the rounding of adding small floats
    // frame by frame.
    EXPECT_NEAR(GameController::GetGameTime(), 30 * kDt, 1e-4);

    for (GameStates s :
         {GameStates::Pause, GameStates::EOR, GameStates::FTUEPanel, GameStates::Menu}) {
        SCOPED_TRACE(std::string(game::ToString(s)));
        GameController::SetCurrentState(s);
        // Read after the mode change, so each pass checks both halves: ten frames elsewhere add
        // nothing, and ten frames back in Game add 10/60 s to the same clock. Going back to Game
        // by a plain mode write therefore continues the round.
        float before = GameController::GetGameTime();
        Frames(10);
        EXPECT_FLOAT_EQ(GameController::GetGameTime(), before);
        GameController::SetCurrentState(GameStates::Game);
        Frames(10);
        EXPECT_NEAR(GameController::GetGameTime(), before + 10 * kDt, 1e-4);
    }
    GameController::ResetGame().Raise();
    // Checked before another frame runs, so the zero comes from the reset itself.
    EXPECT_FLOAT_EQ(GameController::GetGameTime(), 0);
}

// ---- return to the foreground ----

TEST_F(ControllerTest, ResumingTheApplicationPausesOnlyARound) {
    struct Case {
        GameStates before;
        bool paused; // the notification's flag: true when going to the background
        GameStates after;
        bool pauseScreen;
    };
    const Case cases[] = {
        {GameStates::Game, false, GameStates::Pause, true},
        {GameStates::Game, true, GameStates::Game, false},
        {GameStates::Menu, false, GameStates::Menu, false},
        {GameStates::Pause, false, GameStates::Pause, false},
        {GameStates::EOR, false, GameStates::EOR, false},
        {GameStates::FTUEPanel, false, GameStates::FTUEPanel, false},
    };
    std::vector<game::PanelID> shown;
    game_test::BuildTracePanels(scene, [&](game::PanelID id) { shown.push_back(id); });
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::ToString(c.before)) + (c.paused ? " to back" : " resumed"));
        GameController::SetCurrentState(c.before);
        // Cleared after the mode is written, so that only panels opened by the notification are
        // compared.
        shown.clear();
        // Taken just before the notification, because the stack keeps growing from row to row and
        // only the difference means anything.
        size_t depth = GameController::stateStack().size();
        scene.SendApplicationPause(c.paused);
        EXPECT_EQ(GameController::currentState(), c.after);
        EXPECT_EQ(shown, c.pauseScreen ? std::vector<game::PanelID>{game::PanelID::Pause}
                                       : std::vector<game::PanelID>{});
        // The pausing row is left out because entering Pause is a real mode change and may push
        // the round's mode.
        if (!c.pauseScreen) {
            EXPECT_EQ(GameController::stateStack().size(), depth);
        }
    }
}

// ---- sky ----

class SkyTest : public CoreSceneTest {
protected:
    static game::SkyboxPtr Sky(engine::Color top, engine::Color bottom, float e1, float e2,
                               float intensity) {
        auto s = std::make_shared<game::SkyboxScriptable>();
        s->topCol = top;
        s->bottomCol = bottom;
        s->topExponent = e1;
        s->bottomExponent = e2;
        s->intensityAmplifier = intensity;
        return s;
    }
    // Expects every property at a + (b - a) * t. From dawn to deep at t = 0.25 the top red is 1 +
    // (0 - 1) * 0.25 = 0.75, the first exponent 1 + 2 * 0.25 = 1.5 and the intensity 1 - 0.8 *
    // 0.25 = 0.8. The four colour channels read are the ones in which the two presets differ.
    void ExpectSky(const game::SkyboxScriptable& a, const game::SkyboxScriptable& b, float t) {
        const engine::Material& m = *controller->skyboxMat();
        engine::Color top = m.GetColor("_Color1"), bottom = m.GetColor("_Color3");
        EXPECT_NEAR(top.r, a.topCol.r + (b.topCol.r - a.topCol.r) * t, 1e-4);
        EXPECT_NEAR(top.g, a.topCol.g + (b.topCol.g - a.topCol.g) * t, 1e-4);
        EXPECT_NEAR(bottom.b, a.bottomCol.b + (b.bottomCol.b - a.bottomCol.b) * t, 1e-4);
        EXPECT_NEAR(bottom.a, a.bottomCol.a + (b.bottomCol.a - a.bottomCol.a) * t, 1e-4);
        EXPECT_NEAR(m.GetFloat("_Exponent1"), a.topExponent + (b.topExponent - a.topExponent) * t,
                    1e-4);
        EXPECT_NEAR(m.GetFloat("_Exponent2"),
                    a.bottomExponent + (b.bottomExponent - a.bottomExponent) * t, 1e-4);
        EXPECT_NEAR(m.GetFloat("_Intensity"),
                    a.intensityAmplifier + (b.intensityAmplifier - a.intensityAmplifier) * t, 1e-4);
    }

    // The presets differ in every value that ExpectSky reads, so a property that is not blended
    // cannot pass by chance.
    game::SkyboxPtr dawn = Sky({1, 0, 0, 1}, {0, 0, 1, 1}, 1, 2, 1);
    game::SkyboxPtr deep = Sky({0, 1, 0, 1}, {0, 0, 0, 0.5f}, 3, 6, 0.2f);
};

TEST_F(SkyTest, TheControllerBlendsItsOwnCopyOfTheSceneSky) {
    auto shared = std::make_shared<engine::Material>("Sky");
    shared->SetFloat("_Other", 3);
    shared->SetFloat("_Intensity", 9);
    // Must be set before StartGame, since the controller takes its copy of the scene's sky in the
    // creation step.
    engine::RenderSettings::skybox = shared;
    StartGame();
    ASSERT_NE(controller->skyboxMat(), shared);
    EXPECT_EQ(engine::RenderSettings::skybox, controller->skyboxMat());
    // A property the blend does not touch has come along, so the controller's material is a copy
    // and not a blank one.
    EXPECT_FLOAT_EQ(controller->skyboxMat()->GetFloat("_Other"), 3);

    controller->ForceUpdateSkybox(dawn);
    Frame();
    // Both ends are the same preset, so t plays no part and the sky must simply equal dawn.
    ExpectSky(*dawn, *dawn, 0);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Intensity"), 9); // the shared asset is untouched
}

TEST_F(SkyTest, BlendFollowsTheTimeSinceTheChange) {
    StartGame();
    controller->skyboxTransitionTime = 1;
    controller->ForceUpdateSkybox(dawn);
    Frame();
    controller->UpdateSkybox(deep);
    // The change moves the old target into the previous slot, which makes it the start of the new
    // blend.
    EXPECT_EQ(controller->previousSkybox, dawn);
    EXPECT_EQ(controller->targetSkybox, deep);
    struct Step {
        int frame; // frames since the change
        float t;
    };
    // With a blend time of 1 s, t is the number of frames divided by 60, so frame 15 gives 0.25.
    // Frame 59 is the last one before t reaches 1.
    const Step steps[] = {{1, 1 / 60.0f}, {15, 0.25f}, {30, 0.5f}, {45, 0.75f}, {59, 59 / 60.0f}};
    int at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frame);
        // The table counts frames from the change, so only the difference is run: 1, 14, 15, 15
        // and 14 frames.
        Frames(s.frame - at);
        at = s.frame;
        ExpectSky(*dawn, *deep, s.t);
    }
    // At t = 1 nothing more is written: the sky keeps the last frame before the end.
    controller->skyboxMat()->SetFloat("_Intensity", -1);
    Frames(30);
    EXPECT_FLOAT_EQ(controller->skyboxMat()->GetFloat("_Intensity"), -1);
}

TEST_F(SkyTest, BlendRunsInEveryMode) {
    StartGame();
    GameController::SetCurrentState(GameStates::Pause);
    controller->ForceUpdateSkybox(dawn);
    // Called without a frame after the forced preset, so dawn must already be in place as the
    // start of the blend when the call returns.
    controller->UpdateSkybox(deep);
    Frames(30);
    ExpectSky(*dawn, *deep, 0.5f);
}

TEST_F(SkyTest, NothingIsWrittenWithoutBothPresetsOrWithAnInstantBlend) {
    struct Case {
        const char* name;
        float transition;
        bool force; // ForceUpdateSkybox(dawn) first
    };
    // The last row uses 1/120 s, so the first frame of 1/60 s is already twice the blend time and
    // no frame falls inside the blend.
    const Case cases[] = {
        {"first change has no preset to blend from", 1, false},
        {"blend time zero", 0, true},
        {"blend shorter than a frame", 0.5f * kDt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RenderSettings::skybox.reset(); // each controller starts from a blank sky
        BuildManagers();
        Frame();
        // Set after BuildManagers, which puts the blend time to 1 itself.
        controller->skyboxTransitionTime = c.transition;
        if (c.force) {
            controller->ForceUpdateSkybox(dawn);
            // A marker outside the presets' range: any write by the blend would replace it with a
            // value between 0.2 and 1.
            controller->skyboxMat()->SetFloat("_Intensity", -1);
        }
        controller->UpdateSkybox(deep);
        Frames(3);
        const engine::Material& m = *controller->skyboxMat();
        // The sky began blank, so a missing property means it was never written, which a
        // comparison of values could not tell.
        EXPECT_FALSE(m.HasProperty("_Color1"));
        EXPECT_FALSE(m.HasProperty("_Exponent1"));
        if (c.force) {
            EXPECT_FLOAT_EQ(m.GetFloat("_Intensity"), -1);
        }
        // Destruction takes effect at the end of a frame, so the frame below is needed before the
        // next row builds its own managers.
        scene.Destroy(managers);
        Frame();
    }
}

// ---- debug helpers ----

TEST_F(ControllerTest, ThreeFingerGestureSwitchesTheDebugOverlay) {
    StartGame();
    engine::ScriptedInput script;
    // Two fingers held still, then a third goes down: on.
    script.At(0).Down(0, {100, 100}).Down(1, {200, 100}).At(2).Down(2, {300, 100});
    // Lift the third and put it down again: off.
    script.At(5).Up(2, {300, 100}).At(7).Down(2, {300, 100});
    // Three fingers down at once: no change.
    script.At(10).Up(0, {0, 0}).Up(1, {0, 0}).Up(2, {0, 0});
    script.At(12).Down(0, {1, 1}).Down(1, {2, 2}).Down(2, {3, 3});
    // A held finger that moves is not still: no change.
    script.At(14).Up(2, {3, 3}).At(16).MoveTo(1, {50, 50}).Down(2, {3, 3});
    // The overlay goes on at frame 2, where the third finger joins two resting ones, and off at
    // frame 7, where it does so again. Lifting it at frame 5 changes nothing, and neither do the
    // three at once at frame 12 or the moving finger at frame 16.
    const bool expected[] = {false, false, true,  true,  true,  true,  true,  false, false,
                             false, false, false, false, false, false, false, false, false};
    for (int f = 0; f < 18; ++f) {
        // The script steps before the scene, so the controller sees the touches of frame f within
        // that same frame.
        script.Step(kDt);
        Frame();
        EXPECT_EQ(controller->showDebugInfo, expected[f]) << "frame " << f;
    }
}

TEST_F(ControllerTest, DebugKeysExistOnlyInDebugBuilds) {
    int made = 0;
    StartGame();
    // The counter rises when the template's builder runs, so the 0 expected in other builds also
    // shows that making the template does not run it.
    controller->debugCreatureTemplate =
        engine::MakeTemplate("Shooter", [&](engine::GameObject&) { ++made; });
    engine::ScriptedInput script;
    // The keys are two frames apart and the loop runs four, so both presses are handled: P
    // switches the overlay and C creates one creature.
    script.At(0).Press(engine::KeyCode::P).At(2).Press(engine::KeyCode::C);
    for (int f = 0; f < 4; ++f) {
        script.Step(kDt);
        Frame();
    }
#ifdef FINFEAST_DEBUG_BUILD
    EXPECT_TRUE(controller->showDebugInfo);
    EXPECT_EQ(made, 1);
#else
    EXPECT_FALSE(controller->showDebugInfo);
    EXPECT_EQ(made, 0);
#endif
}

TEST_F(ControllerTest, DebugOverlayLabels) {
    Links::activeEnemyCount = [] { return 7; };
    Links::activeSpawnerCount = [] { return 3; };
    StartGame();
    // Read straight from the controller while the overlay is off, so the texts and places are
    // checked apart from the drawing.
    const auto& labels = controller->DebugOverlay();
    EXPECT_EQ(labels[0].text.rfind("FPS: ", 0), 0u);
    // The number starts after the five characters of "FPS: ", and frames of 1/60 s must give about
    // 60.
    EXPECT_NEAR(std::stof(labels[0].text.substr(5)), 60, 0.5);
    EXPECT_EQ(labels[1].text, "Active enemies: 7");
    EXPECT_EQ(labels[2].text, "Active Spanwers: 3");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(labels[i].rect.x, 50);
        // The labels are stacked 50 apart from 200, so the third sits at 200 + 50 * 2 = 300.
        EXPECT_EQ(labels[i].rect.y, 200 + 50 * i);
        EXPECT_EQ(labels[i].rect.width, 200);
        EXPECT_EQ(labels[i].rect.height, 50);
    }

    // Drawn as GUI labels only while switched on.
    Frame();
    EXPECT_TRUE(engine::GUI::labels().empty());
    controller->showDebugInfo = true;
    Frame();
    ASSERT_EQ(engine::GUI::labels().size(), 3u);
    EXPECT_EQ(engine::GUI::labels()[1].text, "Active enemies: 7");
    EXPECT_EQ(engine::GUI::labels()[2].rect.y, 300);
    controller->showDebugInfo = false;
    Frame();
    // The labels drawn in the frame before must be gone after one frame with the overlay off.
    EXPECT_TRUE(engine::GUI::labels().empty());
}

} // namespace
