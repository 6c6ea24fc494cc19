/*
 * Checks how panels fade in and out through their animator states, and how the manager and the two
 * notifier components ask for those fades. Tests that need a scene build their panels between
 * Begin and End, act through the manager or a notifier, and step frames where a clip has to play.
 * A request shows at once in the trace, the history and the animator state, while the alpha and
 * the end of a transition need frames. MakePanel builds each controller from the style, so a style
 * change has to come before the panels it is meant for.
 */
#include "game/ui/PanelTransitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PanelNotifier.h"
#include "game/ui/PanelSwitchNotifier.h"
#include "game/ui/PanelTestSupport.h"

using game::Panel;
using game::PanelID;

namespace {

class PanelTransitionTest : public ui_test::PanelSceneTest {};

// Records whether its creation step ran (on a panel that starts hidden).
class AwakeProbe : public engine::Component {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// Dereferences the lookup directly, so it suits only panels that have a canvas group, which
// MakePanel gives to each one.
engine::CanvasGroup& Group(Panel* p) {
    return *p->gameObject().GetComponent<engine::CanvasGroup>();
}

// The game may be paused (time scale 0) while menus come and go: the clips run in unscaled
// time and their events finish the transition.
TEST_F(PanelTransitionTest, OnAndOffRunToTheirEventsWhileTheGameIsPaused) {
    Begin();
    Panel* pause = MakePanel(PanelID::Pause, "Pause");
    End();
    // TearDown puts the scale back to 1, so the pause does not leak into the next test.
    engine::Time::SetTimeScale(0);

    manager->EnableScreen(PanelID::Pause);
    EXPECT_TRUE(pause->transitioning);
    EXPECT_FALSE(pause->IsVisible()) << "enabled but not yet faded in";
    // Five frames are about 0.083 s, a third of the 0.25 s on clip, so the alpha has to lie
    // strictly between its two ends.
    Frames(5);
    EXPECT_GT(Group(pause).alpha, 0);
    EXPECT_LT(Group(pause).alpha, 1);
    // The limit of 30 frames is 0.5 s, twice the length of the on clip. Running into it means the
    // clip's end event did not arrive.
    ASSERT_TRUE(FramesUntil([&] { return !pause->transitioning; }, 30));
    EXPECT_EQ(Group(pause).alpha, 1);
    EXPECT_TRUE(Group(pause).interactable);
    EXPECT_TRUE(Group(pause).blocksRaycasts);
    EXPECT_TRUE(Enabled(pause));

    manager->DisableScreen(PanelID::Pause);
    EXPECT_TRUE(pause->transitioning);
    EXPECT_TRUE(Enabled(pause)) << "the object goes off only at the end of the clip";
    // One frame lets the off clip apply its first values, so taps are refused from the start of
    // the fade and not just once it is over.
    Frame();
    EXPECT_FALSE(Group(pause).interactable) << "a panel on its way out takes no taps";
    ASSERT_TRUE(FramesUntil([&] { return !Enabled(pause); }, 30));
    EXPECT_FALSE(pause->transitioning);
    EXPECT_EQ(Group(pause).alpha, 0);
    EXPECT_FALSE(pause->IsVisible());
}

// The on clip is cut after 5 of its 15 frames and the off clip after 5 of its 12, so neither has
// reached its end event when the next request replaces it.
TEST_F(PanelTransitionTest, ANewTransitionTakesOverHalfway) {
    Begin();
    Panel* shop = MakePanel(PanelID::Shop, "Shop");
    End();
    manager->EnableScreen(PanelID::Shop);
    Frames(5);
    manager->DisableScreen(PanelID::Shop);
    Frames(5);
    manager->EnableScreen(PanelID::Shop);
    ASSERT_TRUE(FramesUntil([&] { return !shop->transitioning; }, 30));
    // Another 0.5 s outlasts the 0.2 s off clip, so a late event from it would have hidden the
    // shop by now.
    Frames(30);
    EXPECT_TRUE(Enabled(shop)) << "the abandoned off clip never reached DisablePanel";
    EXPECT_EQ(Group(shop).alpha, 1);
}

// A panel the scene leaves active hides itself when its start-up state ends, unless someone
// transitioned it first; the initial panels are shown at the manager's start.
TEST_F(PanelTransitionTest, StartupHidesUnrequestedPanelsAndShowsTheInitialOnes) {
    style.startupDuration = 0.1f;
    Begin();
    manager->initialPanels = {PanelID::MainMenu};
    Panel* menu = MakePanel(PanelID::MainMenu, "Menu");
    Panel* stray = MakePanel(PanelID::Credits, "Credits", true);
    Panel* asked = MakePanel(PanelID::Settings, "Settings", true);
    End();
    // Comes before the first frame, and so before the manager's start shows the menu. That is why
    // Settings stands ahead of MainMenu in the history checked below.
    manager->EnableScreen(PanelID::Settings);
    // Twenty frames are about 0.33 s, which covers the 0.1 s start-up state and the menu's 0.25 s
    // on clip.
    Frames(20);
    EXPECT_TRUE(Enabled(menu));
    EXPECT_EQ(StateOf(menu), "On");
    EXPECT_FALSE(Enabled(stray));
    EXPECT_TRUE(stray->startupComplete);
    EXPECT_TRUE(Enabled(asked)) << "the start-up hide is skipped once a transition ran";
    EXPECT_EQ(manager->navHistory, (std::vector<PanelID>{PanelID::Settings, PanelID::MainMenu}));
}

// MakePanel leaves both panels inactive, and a component on an inactive object waits for its first
// activation to be created. The flag brings that step forward into End for the first panel, which
// is still hidden afterwards; the second panel, without the flag, shows the ordinary case.
TEST_F(PanelTransitionTest, CallAwakeOnStartupRunsTheCreationStepOfAHiddenPanel) {
    Begin();
    Panel* woken = MakePanel(PanelID::Egg, "Egg");
    woken->callAwakeOnStartup = true;
    auto* probeA = woken->gameObject().AddComponent<AwakeProbe>();
    Panel* sleeping = MakePanel(PanelID::Shop, "Shop");
    auto* probeB = sleeping->gameObject().AddComponent<AwakeProbe>();
    End();
    EXPECT_EQ(probeA->awakes, 1);
    EXPECT_FALSE(Enabled(woken));
    EXPECT_EQ(probeB->awakes, 0);
}

// The panel is not enabled at any point here, so the names are filled in during End even for a
// hidden panel.
TEST_F(PanelTransitionTest, EmptyDefaultNamesBecomeOnAndOff) {
    Begin();
    Panel* p = MakePanel(PanelID::Shop, "Shop");
    p->defaultOnTransition.clear();
    p->defaultOffTransition.clear();
    End();
    EXPECT_EQ(p->defaultOnTransition, "On");
    EXPECT_EQ(p->defaultOffTransition, "Off");
}

TEST_F(PanelTransitionTest, EveryActivationSwitchesOnTheListedObjects) {
    Begin();
    Panel* p = MakePanel(PanelID::Shop, "Shop");
    engine::GameObject* extra = scene.CreateGameObject("Extra");
    extra->SetActive(false);
    p->enableObjectsOnEnable = {extra};
    End();
    manager->EnableScreen(PanelID::Shop);
    EXPECT_TRUE(extra->activeSelf());
    extra->SetActive(false);
    // Takes the panel off without waiting for the off clip, so the next EnableScreen is a real
    // second activation although no frame has run in between.
    manager->TurnOffScreenImmediately(PanelID::Shop);
    manager->EnableScreen(PanelID::Shop);
    EXPECT_TRUE(extra->activeSelf());
}

TEST_F(PanelTransitionTest, ControllerHoldsTheStatesPanelsAreAskedFor) {
    style.onState = "Open";
    style.offState = "Close";
    style.extraOnStates = {"On"};
    auto controller = game::PanelTransitions::Controller(style);
    // Asserted before the index is used, since a negative value cast to size_t would read far
    // outside the state list.
    ASSERT_GE(controller->defaultState(), 0);
    EXPECT_EQ(controller->states()[static_cast<size_t>(controller->defaultState())].name,
              game::PanelTransitions::kStartupState);
    for (const char* name : {"Open", "Close", "On"})
        EXPECT_GE(controller->FindState(name), 0) << name;

    // Instant transitions still report their ends.
    style.onDuration = 0;
    auto on = game::PanelTransitions::OnClip(style, "On");
    // A clip of zero length still carries its single end event, at time 0. Without it a panel with
    // an instant transition would stay marked as transitioning.
    ASSERT_EQ(on->events().size(), 1u);
    EXPECT_EQ(on->events()[0].functionName, "TransitionComplete");
    EXPECT_EQ(on->events()[0].time, 0);
}

// The notifier's "last screen" transition plays the literal "On", whatever the panel's own
// default name is.
TEST_F(PanelTransitionTest, TransitionToLastScreenAlwaysPlaysOn) {
    style.onState = "Open";
    // The controller needs an "On" state besides "Open", or the literal name would have nothing to
    // play.
    style.extraOnStates = {"On"};
    Begin();
    Panel* tank = MakePanel(PanelID::FishTank, "Tank");
    tank->defaultOnTransition = "Open";
    engine::GameObject* buttons = scene.CreateGameObject("Buttons");
    auto* notifier = buttons->AddComponent<game::PanelNotifier>();
    End();
    manager->EnableScreen(PanelID::FishTank);
    EXPECT_EQ(StateOf(tank), "Open");
    notifier->TransitionToLastScreen();
    EXPECT_EQ(StateOf(tank), "On");
}

TEST_F(PanelTransitionTest, NotifierTargetsDriveTheManager) {
    Begin();
    Panel* menu = MakePanel(PanelID::MainMenu, "Menu");
    Panel* shop = MakePanel(PanelID::Shop, "Shop");
    Panel* tank = MakePanel(PanelID::FishTank, "Tank");
    engine::GameObject* buttons = scene.CreateGameObject("Buttons");
    auto* notifier = buttons->AddComponent<game::PanelNotifier>();
    notifier->panelNotifyTargets = {{PanelID::Shop, "On"}, {PanelID::FishTank, "Off"}};
    End();
    TakeTrace();

    notifier->TransitionAll();
    // Tank.off is reported although the tank was not shown before: the event follows the request
    // and not a change of the object's active flag.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Shop.on", "Tank.off"}));
    // The argument is an index into the target list and not a panel id, so 1 picks the tank with
    // its "Off" transition.
    notifier->Transition(1);
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{"Tank.off"});
    notifier->Transition(7); // not a target: nothing
    EXPECT_TRUE(TakeTrace().empty());

    notifier->TransitionOnly(); // ids only: both are shown
    std::vector<std::string> t = TakeTrace();
    // Compares only the last two entries, so whatever is hidden first is left open; the list must
    // hold at least two for this. Tank.on proves that the "Off" stored in the second target is
    // ignored.
    EXPECT_EQ(std::vector<std::string>(t.end() - 2, t.end()),
              (std::vector<std::string>{"Shop.on", "Tank.on"}));
    EXPECT_FALSE(Enabled(menu));
    EXPECT_TRUE(Enabled(shop));
    EXPECT_TRUE(Enabled(tank));

    notifier->TransitionOn(static_cast<int>(PanelID::MainMenu));
    // Hiding the shop this way leaves it in the history, which is why it still heads the list
    // after the step back.
    notifier->TransitionOff(static_cast<int>(PanelID::Shop));
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Menu.on", "Shop.off"}));
    // History [Shop, Tank, Menu]: back hides the menu and shows the tank again.
    notifier->NavigateBack();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Menu.off", "Tank.on"}));
    EXPECT_EQ(manager->navHistory, (std::vector<PanelID>{PanelID::Shop, PanelID::FishTank}));
}

TEST_F(PanelTransitionTest, SwitchNotifierLeavesThePanelItSitsIn) {
    // Has to exist before End, because the orphan is active and logs its error in its creation
    // step there.
    engine::LogCapture log;
    Begin();
    Panel* settings = MakePanel(PanelID::Settings, "Settings");
    Panel* credits = MakePanel(PanelID::Credits, "Credits");
    engine::GameObject* row = scene.CreateGameObject("Row", &settings->gameObject());
    // The button sits two levels below the panel, so the search has to climb past Row to reach it.
    engine::GameObject* button = scene.CreateGameObject("CreditsButton", row);
    auto* sw = button->AddComponent<game::PanelSwitchNotifier>();
    sw->PanelToSwitchTo = PanelID::Credits;
    engine::GameObject* loose = scene.CreateGameObject("Loose");
    auto* orphan = loose->AddComponent<game::PanelSwitchNotifier>();
    End();
    // The settings panel starts hidden, so the button's creation step waits for it.
    manager->EnableScreen(PanelID::Settings);
    EXPECT_TRUE(sw->foundPanel);
    EXPECT_EQ(sw->PanelToSwitchFrom, PanelID::Settings);
    EXPECT_FALSE(orphan->foundPanel);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Can't find Panel component anywhere above 'Loose' in the hierarchy"));
    TakeTrace();

    sw->Switch();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Settings.off", "Credits.on"}));
    EXPECT_TRUE(Enabled(credits));

    manager->EnableScreen(PanelID::Settings);
    TakeTrace();
    sw->ReturnToScreen(); // back to the credits, which are in the history
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Settings.off", "Credits.on"}));
    // Both panels have been shown twice by now, yet each appears once, with the panel on show at
    // the end.
    EXPECT_EQ(manager->navHistory, (std::vector<PanelID>{PanelID::Settings, PanelID::Credits}));

    sw->BackButtonPressed(row);
    EXPECT_FALSE(row->activeSelf());
    EXPECT_TRUE(TakeTrace().empty()) << "dismissing an object involves no panel";
}

} // namespace
