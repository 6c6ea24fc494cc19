/*
 * Checks the navigation bar: which button it marks and locks, how its arrow travels, when its
 * badges show and how it works with the strip of screens. Build creates the bar and fills its
 * fields before the load ends; tests then call the bar directly or press its buttons. The two
 * strip tests add a ScreenScroller afterwards, so a press goes from the button to the strip and
 * comes back as a new highlight on the bar.
 */
#include "game/ui/UIMainNav.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/LinkFakes.h"
#include "game/ui/PanelTestSupport.h"
#include "game/ui/ScreenScroller.h"
#include "game/ui/ScreenScrollerNotifier.h"
#include "game/ui/UIMainNavButton.h"

using game::PanelID;
using game::UIMainNav;
using game::UIMainNavButton;

namespace {

// The bar with four buttons (home, roster, tank, hatching) 200 units apart, an arrow and the
// two badges.
class MainNavTest : public ui_test::PanelSceneTest {
protected:
    // The position in this array is also the button's index, and 200 times it is the button's x.
    // FishTank is index 2 and so sits at x = 400.
    static constexpr PanelID kTargets[4] = {PanelID::MainMenu, PanelID::CharacterSelect,
                                            PanelID::FishTank, PanelID::HatchScreen};

    // Call it once per test, since it appends to buttons and navButtons without clearing them.
    void Build() {
        Begin();
        engine::GameObject* bar = scene.CreateGameObject("MainNav", canvas);
        bar->AddComponent<engine::RectTransform>();
        // The four animators share this controller, but each keeps its own Selected value, so a
        // row such as 0010 is possible.
        auto selected =
            engine::AnimatorController::Builder().Bool("Selected").State("Idle", nullptr).Build();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* go = scene.CreateGameObject("Button" + std::to_string(i), bar);
            go->AddComponent<engine::RectTransform>();
            go->transform().SetLocalPosition({200.0f * static_cast<float>(i), 0, 0});
            buttons.push_back(go->AddComponent<engine::Button>());
            go->AddComponent<engine::Animator>()->controller = selected;
            navButtons.push_back(go->AddComponent<UIMainNavButton>());
            navButtons.back()->targetPanelID = kTargets[i];
        }
        engine::GameObject* arrow = scene.CreateGameObject("Arrow", bar);
        auto* arrowRt = arrow->AddComponent<engine::RectTransform>();
        // The height differs from the buttons' own y of 0, so the glide test can tell whether the
        // arrow keeps it.
        arrow->transform().SetLocalPosition({0, -50, 0});
        hatchBadge = scene.CreateGameObject("HatchBadge", bar);
        tankBadge = scene.CreateGameObject("TankBadge", bar);
        nav = bar->AddComponent<UIMainNav>();
        for (auto* b : navButtons)
            nav->mainNavButtons.emplace_back(b);
        nav->arrowRectTrans = arrowRt;
        nav->notificationMarker_Hatch = hatchBadge;
        nav->notificationMarker_Tank = tankBadge;
        End();
    }

    // One character per button from left to right: 1101 means that the third button, the tank,
    // cannot be tapped.
    std::string Interactable() const {
        std::string s;
        for (auto* b : buttons)
            s += b->interactable ? '1' : '0';
        return s;
    }
    // Same layout as Interactable, read from the Selected flag of each button's animator.
    std::string Selected() const {
        std::string s;
        for (auto* b : buttons)
            s += b->gameObject().GetComponent<engine::Animator>()->GetBool("Selected") ? '1' : '0';
        return s;
    }
    engine::GameObject& Arrow() const { return nav->arrowRectTrans->gameObject(); }

    std::vector<engine::Button*> buttons;
    std::vector<UIMainNavButton*> navButtons;
    UIMainNav* nav = nullptr;
    engine::GameObject* hatchBadge = nullptr;
    engine::GameObject* tankBadge = nullptr;
};

// Highlighting by id locks the matching button unless it is home; highlighting by button object
// locks that button whichever it is. For FishTank the match is index 2, which gives 1101 for
// tappable, 0010 for selected and a visible arrow. A screen without a button leaves the row
// unlocked and unmarked and hides the arrow.
TEST_F(MainNavTest, HighlightMarksTheTargetAndKeepsTheHomeButtonTappable) {
    struct Case {
        const char* what;
        PanelID id;
        int byButton; // >= 0: highlight that button object instead of an id
        const char* interactable;
        const char* selected;
        bool arrow;
        int index;
    };
    const Case cases[] = {
        {"a screen with a button", PanelID::FishTank, -1, "1101", "0010", true, 2},
        {"home stays tappable", PanelID::MainMenu, -1, "1111", "1000", true, 0},
        {"no button for the screen", PanelID::Shop, -1, "1111", "0000", false, 0},
        {"by button: no home exception", PanelID::MainMenu, 0, "0111", "1000", true, 0},
        {"by button", PanelID::MainMenu, 3, "1110", "0001", true, 3},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from index 0, so its result does not depend on the row before. For the
        // Shop row the expected 0 is therefore also the value it started with.
        nav->currentHighlightIndex = 0;
        // In the rows that go by button, the id in the table is ignored.
        if (c.byButton >= 0)
            nav->SetButtonHighlighted(navButtons[static_cast<size_t>(c.byButton)]);
        else
            nav->SetButtonHighlighted(c.id);
        EXPECT_EQ(Interactable(), c.interactable);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Arrow().activeSelf(), c.arrow);
        EXPECT_EQ(nav->currentHighlightIndex, c.index);
    }
    // Unlike highlighting by id, this locks home too.
    nav->SetAllButtonsInteractable(false);
    EXPECT_EQ(Interactable(), "0000");
}

TEST_F(MainNavTest, ArrowGlidesToTheHighlightedButtonKeepingItsHeight) {
    Build();
    nav->SetButtonHighlighted(PanelID::FishTank); // the button 400 units right
    std::vector<float> xs;
    for (int i = 0; i < 120; ++i) {
        Frame();
        xs.push_back(Arrow().transform().localPosition().x);
    }
    // The arrow started at x = 0, so the first sample is also the length of the first step. The
    // next check compares it with the sixth step, which must be shorter because the glide slows
    // down.
    EXPECT_GT(xs[0], 0);
    EXPECT_GT(xs[0], xs[5] - xs[4]) << "fast start";
    // No step may go backwards. Together with the end value this rules out a swing past the
    // target: no sample can lie beyond 401.
    for (size_t i = 1; i < xs.size(); ++i)
        EXPECT_GE(xs[i], xs[i - 1]);
    EXPECT_NEAR(xs.back(), 400, 1);
    EXPECT_EQ(Arrow().transform().localPosition().y, -50);
}

TEST_F(MainNavTest, BadgesFollowTheEggAndChestAtStartAndClearByName) {
    // The links must be set before Build, because the bar asks them when it starts.
    game_test::Links::isEggReadyToHatch = [] { return true; };
    game_test::Links::isChestFull = [] { return false; };
    Build();
    Frame();
    EXPECT_TRUE(hatchBadge->activeSelf());
    EXPECT_FALSE(tankBadge->activeSelf());

    // Switched on by hand, because the chest was not full at the start and there would be nothing
    // to clear.
    tankBadge->SetActive(true);
    // A panel without a badge leaves both badges as they are.
    nav->ClearNotification("Shop");
    EXPECT_TRUE(hatchBadge->activeSelf());
    EXPECT_TRUE(tankBadge->activeSelf());
    nav->ClearNotification("FishTank");
    EXPECT_FALSE(tankBadge->activeSelf());
    nav->ClearNotification("HatchScreen");
    EXPECT_FALSE(hatchBadge->activeSelf());

    // The name has to match in full: HatchScreen was accepted above, while the shortened Hatch is
    // logged as an error that quotes it.
    engine::LogCapture log;
    nav->ClearNotification("Hatch");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Hatch'"));
}

TEST_F(MainNavTest, ButtonsMoveTheStripAndEndAPreviewFirst) {
    Build();
    std::vector<std::string> calls;
    game_test::Links::cancelTankSkinPreview = [&] { calls.push_back("cancel"); };
    // A second load, so that the strip's panel list is filled before the strip starts up.
    scene.BeginLoad();
    engine::GameObject* go = scene.CreateGameObject("Scroller");
    auto* scroller = go->AddComponent<game::ScreenScroller>();
    for (PanelID id : kTargets)
        scroller->scrollPanelList.emplace_back(MakePanel(id, "Screen", false, managerObj));
    scene.EndLoad();
    // The manager built its table before these screens existed.
    manager->Initialize();
    Frames(3);
    ASSERT_EQ(scroller->GetCurrentPanel(), PanelID::MainMenu);

    buttons[2]->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    EXPECT_EQ(scroller->GetCurrentPanel(), PanelID::FishTank);
    EXPECT_EQ(Interactable(), "1101") << "the strip highlights the new screen's button";

    calls.clear();
    // The highlight has locked the tank button, so it is unlocked here to let the next press get
    // through to the bar.
    nav->SetAllButtonsInteractable(true);
    buttons[2]->Press(); // the current screen's button does not move the strip
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scroller->GetCurrentPanel(), PanelID::FishTank);
}

// The handlers are called directly with a default event, so no event system is needed. Pressing or
// starting a drag on a list switches the strip's scrolling off, and lifting the finger or ending
// the drag switches it on again.
TEST_F(MainNavTest, ListsInsideAScreenHoldTheStripWhileDragged) {
    Build();
    engine::GameObject* go = scene.CreateGameObject("Scroller");
    auto* scroller = go->AddComponent<game::ScreenScroller>();
    engine::GameObject* list = scene.CreateGameObject("List");
    auto* holding = list->AddComponent<game::ScreenScrollerNotifier>();
    holding->disableOnDrag = true;
    auto* passive = list->AddComponent<game::ScreenScrollerNotifier>();
    engine::PointerEventData e;

    holding->OnPointerDown(e);
    EXPECT_FALSE(scroller->scrollEnabled);
    holding->OnPointerUp(e);
    EXPECT_TRUE(scroller->scrollEnabled);
    holding->OnBeginDrag(e);
    EXPECT_FALSE(scroller->scrollEnabled);
    // The drag begun through the first notifier is still running, so the end reported by the
    // passive one must not free the strip.
    passive->OnEndDrag(e);
    EXPECT_FALSE(scroller->scrollEnabled) << "without disableOnDrag it does nothing";
    holding->OnEndDrag(e);
    EXPECT_TRUE(scroller->scrollEnabled);
}

} // namespace
