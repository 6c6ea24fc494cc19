/*
 * Plays through the menus around a round: start-up, starting and refusing a round, switching
 * screens, pausing and quitting. SetUp replaces the links to other systems with lambdas that write
 * to trace, so a test can clear the list, act once and compare the calls in order. PauseMenuTest
 * builds on this by starting a round and pausing it, and StartRefusalTest repeats one refused
 * start for several causes. Panel switches take some frames, so Settle runs before the resulting
 * visibility is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/IntroSequence.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/QuitGame.h"
#include "game/ui/ScreenScroller.h"
#include "game/ui/Settings.h"
#include "game/ui/MenuTestSupport.h"

using engine::Audio;
using engine::KeyCode;
using game::GameController;
using game::GameStates;
using game::PanelID;
using game::PopupIDs;
using game_test::Links;

namespace {

// The menus between rounds: the strip of main screens, the navigation bar, the HUD, the pause
// menu, the intro and the fish tank's links.
class MenuFlowTest : public menu_test::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // Stored before the scene is built, so the menu finds this fish when it starts up.
        engine::PlayerPrefs::SetString("selectedCharacter", "Shark");
        // Returns the same template whatever name is asked for; the trace entry is what shows
        // which fish and level were requested.
        Links::characterModel = [this](const std::string& name, int level) {
            trace.push_back("model " + name + " " + std::to_string(level));
            return sharkModel;
        };
        BeginBuild({PanelID::MainMenu, PanelID::CharacterSelect, PanelID::Settings,
                    PanelID::FishTank, PanelID::MainNav, PanelID::Game, PanelID::Pause},
                   {{PopupIDs::AdCrab, true, false, ""}});
        // The hooks the tank, tutorial and roster fill when they are in the scene.
        Links::toggleFishTank = [this](bool on) { trace.push_back(on ? "tank on" : "tank off"); };
        Links::setFishtankCamera = [this](int pos) {
            trace.push_back("camera " + std::to_string(pos));
        };
        Links::completeFTUEScreenIfNecessary = [this] {
            trace.push_back("tutorial screen done");
            return false;
        };
        Links::openCharacterSelect = [this] { trace.push_back("roster open"); };

        strip = scene->CreateGameObject("Strip", screens)->AddComponent<game::ScreenScroller>();
        // Gives the left-to-right order of the strip. The main menu is in the middle, so it has to
        // be named as the start panel below.
        for (PanelID id : {PanelID::CharacterSelect, PanelID::MainMenu, PanelID::FishTank})
            strip->scrollPanelList.emplace_back(panelObjects[id]->GetComponent<game::Panel>());
        strip->startPanel = PanelID::MainMenu;
        // The navigation bar is not part of the strip, so the panel manager is told to show it at
        // start-up.
        panelManager->initialPanels = {PanelID::MainNav};

        engine::GameObject* menuObj = panelObjects[PanelID::MainMenu];
        holder = scene->CreateGameObject("FishHolder", menuObj);
        menu = scene->CreateGameObject("Menu", screens)->AddComponent<game::MainMenu>();
        // Set before EndBuild, because the fish is put into the holder during start-up.
        menu->fishHolder = holder;
        pause = panelObjects[PanelID::Pause]->AddComponent<game::PauseMenu>();
        quit = managers->AddComponent<game::QuitGame>();
        scene->CreateGameObject("Intro")->AddComponent<game::IntroSequence>();
        GameController::ResetGame().Subscribe([this] { ++resets; });
        EndBuild();
        Settle();
    }

    // One frame with the back key held down (it goes down on the first such frame).
    void BackKey(bool down) {
        // Schedules the change for the coming frame and runs that frame. A full press is therefore
        // BackKey(true) followed by BackKey(false), two frames in all.
        input.At(input.nextFrame()).Key(KeyCode::Escape, down);
        Frame();
    }

    // The template starts off-centre and on layer 0, so the start test can tell that the menu
    // really moved the fish to the origin and to the UI layer.
    engine::TemplatePtr sharkModel =
        engine::MakeTemplate("SharkModel", [](engine::GameObject& root) {
            root.transform().SetLocalPosition({3, 3, 3});
            root.layer = 0;
        });
    // Calls to the links in the order they happened, start-up included, until a test clears it.
    std::vector<std::string> trace;
    int resets = 0;
    game::ScreenScroller* strip = nullptr;
    engine::GameObject* holder = nullptr;
    game::MainMenu* menu = nullptr;
    game::PauseMenu* pause = nullptr;
    game::QuitGame* quit = nullptr;
};

TEST_F(MenuFlowTest, StartShowsTheSelectedFishInTheHolderAndSwitchesTheTankOn) {
    // Stops the test here if there is no fish, since the next line dereferences it.
    ASSERT_TRUE(menu->menuFish);
    engine::GameObject& fish = *menu->menuFish;
    EXPECT_EQ(fish.parent(), holder);
    // A model at scale 1 fills its holder in the canvas; more would cover the whole menu.
    EXPECT_EQ(fish.transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(fish.transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(fish.layer, engine::Layers::NameToLayer("UI"));
    // Nothing has cleared the trace since SetUp, so the first entry comes from start-up. The place
    // of the tank entry is left open, which is why it is searched for.
    EXPECT_EQ(trace.front(), "model Shark 0");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "tank on"), trace.end());
}

TEST_F(MenuFlowTest, PlayStartsARoundFromTheMenu) {
    // Both panels must be on show first, or the check at the end that they are closed would prove
    // nothing.
    ASSERT_TRUE(Enabled(PanelID::MainNav));
    ASSERT_TRUE(Enabled(PanelID::MainMenu));
    trace.clear();

    EXPECT_TRUE(menu->StartGame());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(GameController::currentState(), GameStates::Game);
    EXPECT_FALSE(strip->scrollEnabled);
    EXPECT_TRUE(Audio::IsPlaying("Music_End"));
    EXPECT_TRUE(Audio::IsPlaying("Music_Crash"));
    EXPECT_TRUE(Audio::IsPlaying("Spawn_Generic")) << "the intro started";
    // The comparison is exact: the tank goes off first, then the model is loaded again for the
    // round, and the tutorial hook comes last, with no other link called.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"tank off", "model Shark 0", "tutorial screen done"}));

    Settle();
    for (PanelID id :
         {PanelID::MainMenu, PanelID::CharacterSelect, PanelID::FishTank, PanelID::MainNav})
        EXPECT_FALSE(Enabled(id)) << game::PanelManager::PanelName(id);
}

// One reason for refusing to start. The two back key flags both press the key; with backReleased
// it is let go again as well.
struct Refusal {
    const char* name;
    bool crabBusy;
    bool touchOnCrab;
    bool backHeld;
    bool backReleased;
};

// The test framework makes a new fixture for each row, so every refusal starts from a freshly
// built menu.
class StartRefusalTest : public MenuFlowTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StartRefusalTest, PlayDoesNothing) {
    const Refusal& r = GetParam();
    const engine::Vec2 crab{100, 100};
    Links::isAdCrabBlockingInput = [&] { return r.crabBusy; };
    // The crab covers a box reaching 20 to each side of (100, 100). A touch at the centre hits it,
    // while the other touch, at (500, 900), is 400 away in x alone.
    Links::isScreenPointOnAdCrab = [crab](engine::Vec2 p) {
        return std::abs(p.x - crab.x) < 20 && std::abs(p.y - crab.y) < 20;
    };
    // A finger goes down in every row, so a touch alone is not what causes the refusal; only its
    // position differs.
    input.At(input.nextFrame()).Down(0, r.touchOnCrab ? crab : engine::Vec2{500, 900});
    Frame();
    // The last frame run here is the one with the key held or just let go, and StartGame is called
    // before another frame passes. Both states must block the start.
    if (r.backHeld || r.backReleased) BackKey(true);
    if (r.backReleased) BackKey(false);
    // Cleared after those frames, so that anything in the trace later comes from StartGame itself.
    trace.clear();

    EXPECT_FALSE(menu->StartGame());
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(GameController::currentState(), GameStates::Menu);
    EXPECT_TRUE(strip->scrollEnabled);
    EXPECT_TRUE(trace.empty());
    // Panels close over several frames, so a start that was wrongly under way would show up after
    // this wait.
    Settle();
    EXPECT_TRUE(Enabled(PanelID::MainNav));
}

// The name field becomes part of the test's name, so it may hold letters, digits and underscores
// but no spaces.
INSTANTIATE_TEST_SUITE_P(Refusals, StartRefusalTest,
                         ::testing::Values(Refusal{"AdCrabOfferRuns", true, false, false, false},
                                           Refusal{"TouchOnTheCrab", false, true, false, false},
                                           Refusal{"BackKeyHeld", false, false, true, false},
                                           Refusal{"BackKeyReleased", false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFlowTest, MenuButtonsSwitchFromTheMainMenu) {
    struct Case {
        // A pointer to a member function, so that one loop can drive all three buttons.
        void (game::MainMenu::*open)();
        PanelID shown;
        bool rosterOpened;
    };
    const Case cases[] = {{&game::MainMenu::OpenCharSelect, PanelID::CharacterSelect, true},
                          {&game::MainMenu::OpenSettings, PanelID::Settings, false},
                          {&game::MainMenu::OpenFishTank, PanelID::FishTank, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(game::PanelManager::PanelName(c.shown));
        // Puts every row back on the main menu, since the row before has left it for another
        // screen.
        panelManager->EnableOnlyScreens({PanelID::MainMenu, PanelID::MainNav});
        Settle();
        trace.clear();
        (menu->*c.open)();
        Settle();
        EXPECT_FALSE(Enabled(PanelID::MainMenu));
        EXPECT_TRUE(Enabled(c.shown));
        // The roster hook must be the last call for the character screen and must not be the last
        // for the others. The check for an empty trace comes first because back() is not allowed
        // on an empty vector.
        EXPECT_EQ(!trace.empty() && trace.back() == "roster open", c.rosterOpened);
    }

    // The settings screen's back button returns to where it came from.
    auto* settingsScreen = panelObjects[PanelID::Settings]->AddComponent<game::Settings>();
    panelManager->EnableOnlyScreens({PanelID::MainMenu});
    Settle();
    menu->OpenSettings();
    Settle();
    settingsScreen->BackButton();
    Settle();
    EXPECT_TRUE(Enabled(PanelID::MainMenu));
    EXPECT_FALSE(Enabled(PanelID::Settings));
}

TEST_F(MenuFlowTest, CrossPromoButtonQueuesItsPopup) {
    // Builds with no panels and just this popup. The menu under test is the one added on the next
    // line, not the fixture's menu pointer.
    Build({}, {{PopupIDs::CrossPromo, false, false, ""}});
    auto* m = screens->AddComponent<game::MainMenu>();
    m->OpenCrossPromo();
    // There is no Settle before these checks: the popup has to be on show as soon as the call
    // returns.
    EXPECT_TRUE(Active(layouts[PopupIDs::CrossPromo].container));
    EXPECT_TRUE(window->IsShowing());
}

// A round in progress, paused by the HUD's pause button.
class PauseMenuTest : public MenuFlowTest {
protected:
    // Leaves the menus through a real start, then sets the pause state and its panel by hand. The
    // time warning is set playing so that a test can see whether a button stops it.
    void SetUp() override {
        MenuFlowTest::SetUp();
        menu->StartGame();
        panelManager->EnableOnlyScreen(PanelID::Game);
        Settle();
        GameController::SetCurrentState(GameStates::Pause);
        panelManager->EnableScreen(PanelID::Pause);
        Audio::Play("UI_TimeWarning");
        Settle();
        // Starting the round has already raised the reset count and written to the trace, so both
        // are emptied to hold the effects of the button alone.
        resets = 0;
        trace.clear();
    }
};

// Resume carries the same round on: no reset, and the time warning keeps playing. Restart and Exit
// each reset once and stop the warning, but Restart goes on in the Game state while Exit returns
// to the menu and calls the tank and camera links.
TEST_F(PauseMenuTest, ButtonsLeaveThePauseMenu) {
    struct Case {
        const char* name;
        void (game::PauseMenu::*press)();
        int resets;
        GameStates state;
        const char* log; // nullptr: no line
        const char* sound;
        bool warningStopped;
        std::vector<PanelID> shown;
        std::vector<std::string> links;
    };
    const Case cases[] = {
        {"Resume",
         &game::PauseMenu::Resume,
         0,
         GameStates::Game,
         "Starting game from Pause Menu resume",
         "UI_Select_T",
         false,
         {PanelID::Game},
         {}},
        {"Restart",
         &game::PauseMenu::Restart,
         1,
         GameStates::Game,
         "Restarting game from Pause Menu restart",
         "UI_Select_T",
         true,
         {PanelID::Game},
         {}},
        {"Exit",
         &game::PauseMenu::Exit,
         1,
         GameStates::Menu,
         nullptr,
         "UI_Back",
         true,
         {PanelID::MainMenu, PanelID::MainNav},
         {"tank on", "camera 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each press leaves the pause menu, so every row needs a newly paused round.
        SetUp();
        engine::LogCapture log;
        // Paused by hand so that there is something to resume; each of the three buttons has to
        // lift it.
        Audio::PauseCategory("Move");
        (pause->*c.press)();
        EXPECT_EQ(resets, c.resets);
        EXPECT_EQ(GameController::currentState(), c.state);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log));
        }
        EXPECT_TRUE(Audio::IsPlaying(c.sound));
        EXPECT_EQ(Audio::IsPlaying("UI_TimeWarning"), !c.warningStopped);
        EXPECT_FALSE(Audio::IsCategoryPaused("Move"));
        // An exact match, so Resume and Restart must call none of the recorded links.
        EXPECT_EQ(trace, c.links);
        Settle();
        EXPECT_FALSE(Enabled(PanelID::Pause));
        for (PanelID id : c.shown)
            EXPECT_TRUE(Enabled(id)) << game::PanelManager::PanelName(id);
        // Starting the round had switched scrolling off, so leaving for the menu must switch it on
        // again and bring the strip to the main menu.
        if (c.state == GameStates::Menu) {
            EXPECT_TRUE(strip->scrollEnabled);
            EXPECT_EQ(strip->GetCurrentPanel(), PanelID::MainMenu);
        }
    }
}

// The back key asks whether to quit; on the question on show it answers as the cancel button
// does (and queues no second question); asked again, the confirm button quits.
TEST_F(MenuFlowTest, TheBackKeyAsksWhetherToQuitAndAnswersTheQuestionWithCancel) {
    BackKey(true);
    BackKey(false);
    EXPECT_TRUE(quit->popupOpen);
    // The quit question is shown in the AdCrab layout, the one popup layout this scene was built
    // with.
    const auto& l = layouts[PopupIDs::AdCrab];
    EXPECT_TRUE(Active(l.container));
    EXPECT_EQ(l.message->text, "Would you like to quit?");
    EXPECT_EQ(l.confirmText->text, "Quit");
    EXPECT_TRUE(Active(l.cancel));

    {
        // Each round has its own log capture. With a shared one, the line from the first answer
        // would also satisfy the check after the cancel button.
        engine::LogCapture log;
        BackKey(true);
        BackKey(false);
        EXPECT_FALSE(quit->popupOpen);
        EXPECT_TRUE(log.Contains("Did not quit"));
        EXPECT_FALSE(host->QuitRequested());
        EXPECT_TRUE(window->PopupQueue.empty()) << "the second press queued nothing";
    }
    // Lets the answered popup finish closing before the question is asked again.
    Settle();
    EXPECT_FALSE(window->IsShowing());
    {
        engine::LogCapture log;
        BackKey(true);
        BackKey(false);
        Settle();
        ASSERT_TRUE(Active(l.container));
        // The button itself must give the same log line as the back key did above.
        l.cancel->Press();
        EXPECT_TRUE(log.Contains("Did not quit"));
    }
    Settle();
    BackKey(true);
    BackKey(false);
    Settle();
    ASSERT_TRUE(Active(l.container));
    l.confirm->Press();
    // The request is read from the host, so the test goes on running after the quit.
    EXPECT_TRUE(host->QuitRequested());
}

// On the pause menu the back key resumes the round, as the resume button does, and opens no
// quit question on top of it.
TEST_F(PauseMenuTest, TheBackKeyResumesWithoutAQuitQuestion) {
    engine::LogCapture log;
    BackKey(true);
    BackKey(false);
    EXPECT_TRUE(log.Contains("Starting game from Pause Menu resume"));
    EXPECT_EQ(GameController::currentState(), GameStates::Game);
    // Both the pause menu and the quit handler are in the scene, so this shows that one press is
    // not answered twice. The check after Settle also catches a question that opens late.
    EXPECT_FALSE(quit->popupOpen);
    EXPECT_TRUE(window->PopupQueue.empty());
    Settle();
    EXPECT_FALSE(window->IsShowing());
    EXPECT_FALSE(Enabled(PanelID::Pause));
    EXPECT_TRUE(Enabled(PanelID::Game));
}

TEST_F(MenuFlowTest, TheQuitQuestionWaitsForTheAdCrabOffer) {
    bool crabBusy = true;
    // Holds the flag by reference, so changing the local variable below changes the answer at
    // once.
    Links::isAdCrabBlockingInput = [&] { return crabBusy; };
    BackKey(true);
    EXPECT_FALSE(quit->popupOpen);
    EXPECT_FALSE(window->IsShowing());
    crabBusy = false;
    // The key is still down from the first try. It has to be let go first, because the question
    // opens on a new press, not on a key that stays held.
    BackKey(false);
    BackKey(true);
    EXPECT_TRUE(quit->popupOpen);
}

} // namespace
