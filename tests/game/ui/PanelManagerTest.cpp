/*
 * Checks how PanelManager shows, hides and remembers screens. Cases build named panels, drive the
 * manager by panel id and compare the navHistory stack, the trace of on and off events, and each
 * panel's active flag or animator state. The trace grows until TakeTrace empties it, so cases call
 * that after their preparation to keep only the events of the step under test. An animated hide
 * changes the state at once but clears the active flag some frames later, while an immediate one
 * clears the flag in the call and leaves no event.
 */
#include "game/ui/PanelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PanelTestSupport.h"

using game::Panel;
using game::PanelID;
using game::PanelManager;

namespace {

// A manager with the four screens most cases need, all hidden.
class PanelManagerTest : public ui_test::PanelSceneTest {
protected:
    // The second argument is the name that appears in the trace, as in "Shop.off". The last
    // TakeTrace throws away anything recorded while the scene was set up.
    void Build() {
        Begin();
        menu = MakePanel(PanelID::MainMenu, "Menu");
        select = MakePanel(PanelID::CharacterSelect, "Select");
        tank = MakePanel(PanelID::FishTank, "Tank");
        shop = MakePanel(PanelID::Shop, "Shop");
        game = MakePanel(PanelID::Game, "Game");
        End();
        TakeTrace();
    }
    // Asks the manager instead of using the stored pointers, so it tests the registration itself.
    Panel* ById(PanelID id) const { return manager->GetPanel(id); }

    Panel* menu = nullptr;
    Panel* select = nullptr;
    Panel* tank = nullptr;
    Panel* shop = nullptr;
    Panel* game = nullptr;
};

using History = std::vector<PanelID>;

TEST_F(PanelManagerTest, RegistersEveryPanelByIdAndHidesItsGroup) {
    Build();
    EXPECT_EQ(PanelManager::Instance(), manager);
    EXPECT_EQ(ById(PanelID::Shop), shop);
    // No Pause panel was built, and an id without a panel must give null.
    EXPECT_EQ(ById(PanelID::Pause), nullptr);
    for (Panel* p : {menu, select, tank, shop, game}) {
        auto* group = p->gameObject().GetComponent<engine::CanvasGroup>();
        EXPECT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->interactable);
        EXPECT_FALSE(group->blocksRaycasts);
        EXPECT_FALSE(p->startupComplete);
        EXPECT_FALSE(Enabled(p)) << "Init leaves the active flag alone";
    }
}

TEST_F(PanelManagerTest, EnablingTwiceKeepsOneHistoryEntry) {
    Build();
    // Repeated calls matter because a screen pushed twice would make the first NavigateBack land
    // on the same screen.
    manager->EnableScreen(PanelID::MainMenu);
    manager->EnableScreen(PanelID::MainMenu);
    EXPECT_EQ(manager->navHistory, History{PanelID::MainMenu});
    // Only consecutive repeats are dropped.
    manager->EnableScreen(PanelID::Shop);
    manager->EnableScreen(PanelID::MainMenu);
    EXPECT_EQ(manager->navHistory, (History{PanelID::MainMenu, PanelID::Shop, PanelID::MainMenu}));
    EXPECT_EQ(manager->PeekLastScreen(), PanelID::MainMenu);
}

TEST_F(PanelManagerTest, NavigateBackHidesTheCurrentScreenAndShowsThePreviousOne) {
    Build();
    manager->EnableScreen(PanelID::MainMenu);
    manager->EnableScreen(PanelID::FishTank);
    TakeTrace();
    // Returns the screen that is on top after the step. The history stays at one entry because
    // showing the menu again does not push it a second time.
    EXPECT_EQ(manager->NavigateBack(), PanelID::MainMenu);
    EXPECT_EQ(manager->navHistory, History{PanelID::MainMenu});
    // The current screen is told to hide before the previous one is told to show.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Tank.off", "Menu.on"}));
    // No frame has run yet, so the states change within the call and do not wait for the
    // animation.
    EXPECT_EQ(StateOf(tank), "Off");
    EXPECT_EQ(StateOf(menu), "On");
}

TEST_F(PanelManagerTest, NavigateBackWithoutAPreviousScreenChangesNothing) {
    Build();
    manager->EnableScreen(PanelID::Shop);
    engine::LogCapture log;
    // With a single entry there is nothing to return to: the call gives back that entry, keeps it
    // in the history and logs an error.
    EXPECT_EQ(manager->NavigateBack(), PanelID::Shop);
    EXPECT_EQ(manager->navHistory, History{PanelID::Shop});
    EXPECT_TRUE(Enabled(shop));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NavigateBack"));
}

// ReturnToScreen unwinds the history to the target (or the fallback when the target is not
// in it), hiding each popped screen that is enabled, then shows the target.
TEST_F(PanelManagerTest, ReturnToScreenUnwindsTheHistory) {
    struct Case {
        const char* what;
        History shown; // enabled in this order
        PanelID target;
        PanelID fallback;
        History expected;
        std::vector<std::string> trace;
    };
    // Take the third case: the history is Select, Shop and neither Game nor FishTank is in it.
    // Shop is popped and hidden, then Select, and with the history empty the fallback FishTank is
    // shown and becomes its only entry. In the last case nothing is popped, and Shop is just shown
    // again without a second entry.
    const Case cases[] = {
        {"target deep in the history",
         {PanelID::MainMenu, PanelID::CharacterSelect, PanelID::Shop},
         PanelID::MainMenu,
         PanelID::FishTank,
         {PanelID::MainMenu},
         {"Shop.off", "Select.off", "Menu.on"}},
        {"target absent, fallback present",
         {PanelID::MainMenu, PanelID::FishTank, PanelID::Shop},
         PanelID::Game,
         PanelID::MainMenu,
         {PanelID::MainMenu},
         {"Shop.off", "Tank.off", "Menu.on"}},
        {"target and fallback absent: the whole history goes",
         {PanelID::CharacterSelect, PanelID::Shop},
         PanelID::Game,
         PanelID::FishTank,
         {PanelID::FishTank},
         {"Shop.off", "Select.off", "Tank.on"}},
        {"target already on top",
         {PanelID::MainMenu, PanelID::Shop},
         PanelID::Shop,
         PanelID::MainMenu,
         {PanelID::MainMenu, PanelID::Shop},
         {"Shop.on"}},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one scene, so the panels are hidden at once and the history is emptied
        // before each of them.
        manager->DisableAllScreens(true);
        manager->navHistory.clear();
        manager->FallbackReturnToPanel = c.fallback;
        for (PanelID id : c.shown)
            manager->EnableScreen(id);
        // Drops the events of the preparation, leaving those of ReturnToScreen alone.
        TakeTrace();
        manager->ReturnToScreen(c.target);
        EXPECT_EQ(manager->navHistory, c.expected);
        EXPECT_EQ(TakeTrace(), c.trace);
    }
}

TEST_F(PanelManagerTest, PoppedScreensThatAreAlreadyHiddenAreNotHiddenAgain) {
    Build();
    for (PanelID id : {PanelID::MainMenu, PanelID::CharacterSelect, PanelID::Shop})
        manager->EnableScreen(id);
    // Hides the middle screen but leaves its history entry, so the unwinding below still has to
    // pop it, this time without an off event.
    manager->TurnOffScreenImmediately(PanelID::CharacterSelect);
    TakeTrace();
    manager->ReturnToScreen(PanelID::MainMenu);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Shop.off", "Menu.on"}));
}

// Only the exact off name hides; every other name (also an unknown custom one) shows the
// panel and, with addToNavigationHistory, pushes it.
TEST_F(PanelManagerTest, TheTransitionNameDecidesBetweenShowingAndHiding) {
    Build();
    // Gives the panel its own off name, which makes "Off" an ordinary name for it in the second
    // half of the case.
    shop->defaultOffTransition = "Close";
    manager->Transition(PanelID::Shop, "Close");
    // The panel was hidden to begin with: the off event is recorded, yet the panel is neither
    // activated nor pushed.
    EXPECT_FALSE(Enabled(shop));
    EXPECT_TRUE(manager->navHistory.empty());
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{"Shop.off"});

    manager->Transition(PanelID::Shop, "Off"); // not this panel's off name
    EXPECT_TRUE(Enabled(shop));
    EXPECT_TRUE(shop->transitioning);
    EXPECT_EQ(manager->navHistory, History{PanelID::Shop});
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{"Shop.on"});

    // Showing and pushing are separate: this panel is expected to appear while the history keeps
    // only Shop.
    tank->addToNavigationHistory = false;
    manager->Transition(PanelID::FishTank, "Wiggle");
    EXPECT_TRUE(Enabled(tank));
    EXPECT_EQ(manager->navHistory, History{PanelID::Shop});
}

TEST_F(PanelManagerTest, EnableOnlyScreenRunsEveryOffRuleThenShowsTheOne) {
    Build();
    manager->EnableScreen(PanelID::MainMenu);
    TakeTrace();
    // Game is first told to hide like the rest and then shown, so it has two events. The show has
    // to come last, or the requested screen would end in its off state.
    manager->EnableOnlyScreen(PanelID::Game);
    // Every registered panel in id order, hidden ones included, then the one shown.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Menu.off", "Game.off", "Select.off",
                                                     "Tank.off", "Shop.off", "Game.on"}));
    EXPECT_TRUE(Enabled(game));
    EXPECT_EQ(StateOf(game), "On");
    EXPECT_EQ(StateOf(menu), "Off");
    EXPECT_FALSE(Enabled(shop)) << "a hidden panel is not woken by its off transition";

    // The variant for several screens takes a list and must leave each of them enabled.
    manager->EnableOnlyScreens({PanelID::Shop, PanelID::FishTank});
    EXPECT_TRUE(Enabled(shop));
    EXPECT_TRUE(Enabled(tank));
}

TEST_F(PanelManagerTest, ShowAndHideRulesBringOtherPanelsAlong) {
    // Does not use Build, because this case needs two other panels and the rules have to be in
    // place before End.
    Begin();
    menu = MakePanel(PanelID::MainMenu, "Menu");
    Panel* nav = MakePanel(PanelID::MainNav, "Nav");
    // The last argument makes this panel start active, which the show rule below depends on.
    Panel* currency = MakePanel(PanelID::Currency, "Currency", true);
    game = MakePanel(PanelID::Game, "Game");
    menu->otherPanelsToShow = {PanelID::MainNav, PanelID::Currency};
    menu->otherPanelsToNotShow = {PanelID::Game};
    // Only Nav is hidden along with the menu. Currency is shown with it but missing from this
    // list, so it must outlast the menu.
    menu->otherPanelsToDisableWithThis = {PanelID::MainNav};
    End();
    TakeTrace();

    manager->EnableScreen(PanelID::MainMenu);
    // The currency bar is already active, so it is not shown again; the game panel is hidden
    // although it is not enabled.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Nav.on", "Game.off", "Menu.on"}));
    EXPECT_TRUE(Enabled(nav));
    // The panel pushes itself before it shows its companions.
    EXPECT_EQ(manager->navHistory, (History{PanelID::MainMenu, PanelID::MainNav}));

    manager->DisableScreen(PanelID::MainMenu);
    // On hiding, the companion goes first and the panel itself last.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Nav.off", "Menu.off"}));
    EXPECT_TRUE(Enabled(currency));
}

TEST_F(PanelManagerTest, MissingSlotsAreReportedAndSkipped) {
    Build();
    engine::LogCapture log;
    // Both calls name panels that were never built. A transition reports this as a warning and a
    // disable as an error, and neither may touch the history.
    manager->Transition(PanelID::Pause, "On");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unable to transition Panel Pause"));
    manager->DisableScreen(PanelID::RateMe);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Panel 'RateMe' not found in the hierarchy"));
    EXPECT_FALSE(manager->IsScreenEnabled(PanelID::RateMe));
    EXPECT_TRUE(manager->navHistory.empty());
}

TEST_F(PanelManagerTest, SharedIdsAreLoggedAndTheLaterPanelWins) {
    // Opened before Begin because the message is expected while the scene loads.
    engine::LogCapture log;
    Begin();
    MakePanel(PanelID::Shop, "ShopA");
    Panel* later = MakePanel(PanelID::Shop, "ShopB");
    End();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Unable to initialize panels. Multiple panels share same ID: "
                             "ShopA, ShopB"));
    EXPECT_EQ(manager->GetPanel(PanelID::Shop), later);
}

TEST_F(PanelManagerTest, ASecondManagerIsAnErrorAndTheFirstStaysInCharge) {
    Build();
    engine::LogCapture log;
    // A second load into the running scene brings in another manager with a panel of its own
    // beneath it.
    scene.BeginLoad();
    engine::GameObject* other = scene.CreateGameObject("OtherManager", canvas);
    auto* second = other->AddComponent<PanelManager>();
    Panel* stray = MakePanel(PanelID::Pause, "Stray", false, other);
    scene.EndLoad();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Singleton Instance trying to be set multiple times"));
    EXPECT_EQ(PanelManager::Instance(), manager);
    // The rejected manager must not register its panel, and the first manager must not adopt a
    // panel from outside its own hierarchy.
    EXPECT_EQ(second->GetPanel(PanelID::Pause), nullptr);
    EXPECT_EQ(manager->GetPanel(PanelID::Pause), nullptr);
    (void)stray;
    Frames(2); // its start step must not show anything either
    EXPECT_FALSE(Enabled(stray));
}

TEST_F(PanelManagerTest, PanelsWithoutAnimatorOrGroupReportWhatIsMissing) {
    engine::LogCapture log;
    Begin();
    // Put together by hand so that each panel can lack one part: Bare has no animator and NoGroup
    // has an animator but no canvas group.
    engine::GameObject* bare = scene.CreateGameObject("Bare", managerObj);
    bare->SetActive(false);
    bare->AddComponent<Panel>()->id = PanelID::Credits;
    engine::GameObject* noGroup = scene.CreateGameObject("NoGroup", managerObj);
    noGroup->SetActive(false);
    noGroup->AddComponent<engine::Animator>();
    noGroup->AddComponent<Panel>()->id = PanelID::Settings;
    End();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Could not find Animator component on 'Bare'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Could not find Canvas Group component on 'NoGroup'"));
    // Without this the startup message, which has the same text, would satisfy the next check.
    log.Clear();
    manager->EnableScreen(PanelID::Credits);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Could not find Animator component on 'Bare'"));
    // A panel that cannot play its transition is left inactive and not shown half set up.
    EXPECT_FALSE(bare->activeSelf());
}

TEST_F(PanelManagerTest, DisableCallbackRunsAtTheEndOfEveryFrameThePanelGoesOff) {
    Build();
    int calls = 0;
    // The counter shows both when the callback runs and that it runs once for each time the panel
    // goes off.
    manager->SetPanelDisableCallback(PanelID::Shop, [&] { ++calls; });
    manager->EnableScreen(PanelID::Shop);
    Frame();
    TakeTrace();
    manager->TurnOffScreenImmediately(PanelID::Shop);
    EXPECT_FALSE(Enabled(shop));
    EXPECT_EQ(calls, 0) << "never inside the caller";
    EXPECT_TRUE(trace.empty()) << "no off event for an immediate turn-off";
    Frame();
    EXPECT_EQ(calls, 1);
    Frames(3);
    // Staying hidden is not going off again, so further frames do not repeat the call.
    EXPECT_EQ(calls, 1);

    // It stays registered: the animated hide (DisablePanel at the end of "Off") runs it too.
    manager->EnableScreen(PanelID::Shop);
    // Gives the on animation time to finish, so that the hide starts from a fully shown panel.
    Frames(20);
    manager->DisableScreen(PanelID::Shop);
    ASSERT_TRUE(FramesUntil([&] { return !Enabled(shop); }));
    // The callback waits for the end of a frame, so one more is run after the active flag is seen
    // to drop.
    Frame();
    EXPECT_EQ(calls, 2);

    // A later registration replaces the earlier one.
    int other = 0;
    manager->SetPanelDisableCallback(PanelID::Shop, [&] { ++other; });
    manager->EnableScreen(PanelID::Shop);
    manager->TurnOffScreenImmediately(PanelID::Shop);
    Frame();
    // The first counter stays at 2 while the new one reaches 1, so the old callback was dropped
    // and not chained.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(other, 1);
}

TEST_F(PanelManagerTest, CallOnNextFrameWaitsForTheEndOfTheFrame) {
    Build();
    std::vector<int> order;
    // Callbacks run in the order they were queued. Unlike a disable callback each runs once, which
    // is why the second Frame leaves the list at two entries.
    manager->CallOnNextFrame([&] { order.push_back(1); });
    manager->CallOnNextFrame([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frame();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(PanelManagerTest, DisableAllScreensTouchesOnlyEnabledPanels) {
    Build();
    manager->EnableScreen(PanelID::MainMenu);
    manager->EnableScreen(PanelID::Shop);
    TakeTrace();
    manager->DisableAllScreens(false);
    // Two of the five panels are traced. EnableOnlyScreen differs here, as it sends the off
    // transition to hidden panels too.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Menu.off", "Shop.off"}));
    EXPECT_TRUE(Enabled(menu)) << "the off animation hides it later";
    // Both panels are still playing their off animation, so the immediate form still finds them
    // enabled and clears their flags at once, with no further event.
    manager->DisableAllScreens(true);
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_FALSE(Enabled(menu));
    EXPECT_FALSE(Enabled(shop));
}

// The round, the intro and the player fish change screens through Instance().
TEST_F(PanelManagerTest, TheRoundReachesTheManagerThroughItsInstanceUntilItIsGone) {
    Build();
    // From here on the case uses only this pointer, as callers without a reference to the manager
    // do.
    PanelManager* pm = PanelManager::Instance();
    ASSERT_NE(pm, nullptr);
    pm->EnableScreen(PanelID::Shop);
    EXPECT_TRUE(Enabled(shop));
    pm->EnableOnlyScreen(PanelID::Game);
    EXPECT_TRUE(Enabled(game));
    EXPECT_EQ(StateOf(shop), "Off");
    pm->DisableScreen(PanelID::Game);
    EXPECT_EQ(StateOf(game), "Off");

    scene.Destroy(managerObj);
    Frame();
    // Once the manager is destroyed, Instance has to return null and not a stale pointer, so
    // callers must be ready for null.
    EXPECT_EQ(PanelManager::Instance(), nullptr);
}

TEST_F(PanelManagerTest, DebugTextListsTheHistoryOldestFirst) {
    Build();
    EXPECT_EQ(manager->BuildDebugText(), "");
    for (PanelID id : {PanelID::MainMenu, PanelID::FishTank, PanelID::Shop})
        manager->EnableScreen(id);
    // Each entry ends with a line break, and each one after the first is led by an arrow. An empty
    // history gives an empty string, as checked above.
    EXPECT_EQ(manager->BuildDebugText(), "MainMenu\n -> FishTank\n -> Shop\n");
}

} // namespace
