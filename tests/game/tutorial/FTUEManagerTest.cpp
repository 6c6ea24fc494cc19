// The tutorial manager: showing and completing screens, chains, modes, chapters and bookmarks,
// auto-progress, arrows, skipping, the highlight's taps and the structural errors.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/economy/SaveKeys.h"
#include "game/tutorial/TutorialTestSupport.h"

namespace tutorial_test {
namespace {

using game::ArrowTypes;
using game::BookmarkTriggerType;
using game::GameController;
using game::GameStates;
using game::SaveKeys;

// Chapter A: A1 -> A2 (automatic); chapter B: B1 -> B2 (automatic); chapter S: S1 (standalone).
std::vector<ScreenPlan> TwoChapters() {
    // List order matters: a chapter runs from a screen with bookmarkStart to the next one with
    // bookmarkEnd, and its bookmark is stored under the start screen's name, so A1, S1 and B1
    // carry bookmarks while A2 and B2 do not. Nothing here links the screens; a test that
    // completes its way through a chapter adds the links with Chain.
    return {
        {"A1",
         [](UI_FTUEScreen& s) {
             s.bookmarkStart = true;
             s.bookmarkTriggerType = BookmarkTriggerType::AutomaticallyPlay;
         }},
        {"A2", [](UI_FTUEScreen& s) { s.bookmarkEnd = true; }},
        {"S1",
         [](UI_FTUEScreen& s) {
             s.bookmarkStart = s.bookmarkEnd = true;
             s.bookmarkTriggerType = BookmarkTriggerType::Standalone;
         }},
        {"B1",
         [](UI_FTUEScreen& s) {
             s.bookmarkStart = true;
             s.bookmarkTriggerType = BookmarkTriggerType::AutomaticallyPlay;
         }},
        {"B2",
         [](UI_FTUEScreen& s) {
             s.bookmarkEnd = true;
             s.isLastFTUEScreen = true;
         }},
    };
}

// Call this after BuildTutorial, since both names are looked up among the built screens and the
// first result is dereferenced at once.
void Chain(game::FTUEManager& m, const std::string& from, const std::string& to) {
    m.Screen(from)->screenToShowOnComplete = m.Screen(to);
}

TEST_F(TutorialTest, ShownScreenIsNotShownAgainAndTheCurrentOneStays) {
    BuildTutorial({{"One", {}}, {"Two", {}}});
    // Marks the screen as seen without putting it on show, so the refusal below comes from the
    // stored key and not from One having been current.
    manager->SetScreenAsShown("One");
    ASSERT_TRUE(manager->ShowScreenIfNecessary("Two"));
    EXPECT_FALSE(manager->ShowScreenIfNecessary("One"));
    EXPECT_EQ(Current(), "Two");
    EXPECT_TRUE(S("Two")->gameObject().activeSelf());
    EXPECT_FALSE(S("One")->gameObject().activeSelf());
}

TEST_F(TutorialTest, FollowUpKeepsPanelAndModeAndTheChainsEndPopsTheMode) {
    BuildTutorial({{"One", {}}, {"Two", {}}});
    Chain(*manager, "One", "Two");
    // The round's state is set first, so that showing a screen has something underneath it to
    // return to when the chain ends.
    GameController::SetCurrentState(GameStates::Game);
    ASSERT_TRUE(manager->ShowScreenIfNecessary("One"));
    Settle();
    EXPECT_EQ(GameController::currentState(), GameStates::FTUEPanel);
    // The stack depth with one tutorial screen up. The follow-up must leave it equal: a push per
    // screen would leave an extra FTUEPanel behind at the end, and a pop would drop the player
    // into the round mid-chain.
    const size_t stackWithScreen = GameController::stateStack().size();

    ASSERT_TRUE(manager->CompleteFTUEScreenIfNecessary());
    EXPECT_EQ(Current(), "Two");
    EXPECT_TRUE(Enabled(game::PanelID::FTUE));
    EXPECT_EQ(GameController::currentState(), GameStates::FTUEPanel);
    EXPECT_EQ(GameController::stateStack().size(), stackWithScreen) << "nothing popped";
    EXPECT_EQ(Stored(SaveKeys::FTUEFinished("One")), 1);

    // Two has no follow-up, so this completion ends the chain: the panel closes and the mode is
    // popped, which uncovers Game.
    ASSERT_TRUE(manager->CompleteFTUEScreenIfNecessary());
    Settle();
    EXPECT_FALSE(Enabled(game::PanelID::FTUE));
    EXPECT_EQ(GameController::currentState(), GameStates::Game) << "back to the round";
    EXPECT_FALSE(manager->IsScreenBeingShown());
    EXPECT_FALSE(manager->CompleteFTUEScreenIfNecessary()) << "nothing on show";
    // The last screen is still remembered after the chain has ended, even though
    // IsScreenBeingShown is already false.
    EXPECT_EQ(manager->LastScreenShown(), S("Two"));
}

TEST_F(TutorialTest, StartShowsTheFirstUnbookmarkedAutomaticChapterFromItsStart) {
    BuildTutorial(TwoChapters());
    // A done; B interrupted after its first screen.
    game::SaveHandler::SetInt(SaveKeys::FTUEBookmark("A1"), 1);
    manager->SetScreenAsShown("A1");
    manager->SetScreenAsShown("A2");
    manager->SetScreenAsShown("B1");
    // B2 is marked as well, so its key holds 1 before the chapter starts. The 0 expected further
    // down can then only come from the replay clearing it.
    manager->SetScreenAsShown("B2");
    // What decides is the bookmark, not the finished keys: A1 has a bookmark, so chapter A is
    // passed over, while B1 has none, so B starts again although both its screens are marked as
    // shown.
    manager->ShowAppropriateChapter();
    EXPECT_EQ(Current(), "B1");
    EXPECT_EQ(Stored(SaveKeys::FTUEFinished("B2")), 0) << "the whole chapter is replayed";
    EXPECT_EQ(Stored(SaveKeys::FTUEFinished("A2")), 1) << "a finished chapter stays finished";
}

TEST_F(TutorialTest, StandaloneChapterIsNeverStartedOrBookmarkedButCompleteAllChaptersMarksIt) {
    BuildTutorial(TwoChapters());
    game::SaveHandler::SetInt(SaveKeys::FTUEBookmark("A1"), 1);
    // With A bookmarked, S1 is the next chapter start in the list, and it has no bookmark either.
    // Only its Standalone trigger type makes the search move on to B1.
    manager->ShowAppropriateChapter();
    EXPECT_EQ(Current(), "B1") << "S1 is passed over";
    // The bookmark goes to the chapter of the screen on show, here B1, and S1 before it in the
    // list is left alone.
    manager->SaveBookmark();
    EXPECT_TRUE(HasStored(SaveKeys::FTUEBookmark("B1")));
    EXPECT_FALSE(HasStored(SaveKeys::FTUEBookmark("S1")));
    // Its own end bookmarks neither it nor the next automatic chapter.
    game::SaveHandler::DeleteKey(SaveKeys::FTUEBookmark("B1"));
    // A standalone chapter can still be shown by name. B1's bookmark was deleted just before, so
    // finding it absent below proves that completing S1 did not write it.
    manager->ShowScreenIfNecessary("S1");
    manager->CompleteFTUEScreenIfNecessary();
    EXPECT_FALSE(HasStored(SaveKeys::FTUEBookmark("S1")));
    EXPECT_FALSE(HasStored(SaveKeys::FTUEBookmark("B1")));
    // Unlike normal play, this marks standalone chapters too, so S1 gets its bookmark here for the
    // first time.
    manager->CompleteAllChapters();
    EXPECT_EQ(Stored(SaveKeys::FTUEBookmark("S1")), 1);
    EXPECT_EQ(Stored(SaveKeys::FTUEBookmark("B1")), 1);
}

TEST_F(TutorialTest, ChaptersLastScreenBookmarksItsChapter) {
    BuildTutorial(TwoChapters());
    manager->ShowAppropriateChapter();
    // The link is added while A1 is already on show. That works because the follow-up is read when
    // a screen completes, not when it appears.
    Chain(*manager, "A1", "A2");
    ASSERT_EQ(Current(), "A1");
    // Completing A1 moves to A2 without a bookmark. If the player quits here, the chapter must
    // start again from A1.
    manager->CompleteFTUEScreenIfNecessary();
    EXPECT_FALSE(HasStored(SaveKeys::FTUEBookmark("A1")));
    // A2 carries bookmarkEnd, so completing it writes the bookmark, under A1's name and not its
    // own.
    manager->CompleteFTUEScreenIfNecessary();
    EXPECT_EQ(Stored(SaveKeys::FTUEBookmark("A1")), 1);
    EXPECT_FALSE(HasStored(SaveKeys::FTUEBookmark("B1")));
    // The value can be read back through Stored but is no longer in the handler's dictionary, so
    // the bookmark was written through at once and does not wait for a later save.
    EXPECT_FALSE(game::SaveHandler::intDict().count(SaveKeys::FTUEBookmark("A1")))
        << "flushed to the store";
}

TEST_F(TutorialTest, AutoProgressCompletesAfterThreeSecondsOfGameTimeEachTime) {
    BuildTutorial({{"Wait", [](UI_FTUEScreen& s) {
                        s.autoProgress = true;
                        s.secondsBeforeAutoProgressing = 3;
                    }}});
    // The second pass checks that the wait starts from zero again. A tracker left at three seconds
    // would complete the screen almost as soon as it reappeared.
    for (int appearance = 0; appearance < 2; ++appearance) {
        SCOPED_TRACE(appearance);
        // Needed on the second pass, because the first one stored the screen as finished and
        // ShowScreenIfNecessary would refuse it.
        manager->SetScreenAsNotShown("Wait");
        ASSERT_TRUE(manager->ShowScreenIfNecessary("Wait"));
        Frames(175); // 2.92 s
        EXPECT_EQ(Current(), "Wait");
        // At 60 frames a second this makes 181 frames, about 3.02 s, just past the limit of 3. The
        // two checks therefore hold the completion to a window of six frames.
        Frames(6);
        EXPECT_EQ(Current(), "");
        EXPECT_EQ(Stored(SaveKeys::FTUEFinished("Wait")), 1);
        EXPECT_EQ(S("Wait")->autoProgressTracker, 0) << "reset when hidden";
    }
    // Frozen game time does not count.
    manager->SetScreenAsNotShown("Wait");
    engine::Time::SetTimeScale(0);
    manager->ShowScreenIfNecessary("Wait");
    // Four seconds' worth of frames, more than the wait needs, yet the screen stays because the
    // time scale is zero.
    Frames(240);
    EXPECT_EQ(Current(), "Wait");
    // The time scale is static state that outlives this block, so it is put back to normal before
    // the test ends.
    engine::Time::SetTimeScale(1);
}

// One arrow type with the place it must take relative to its target and the value its animator
// must receive. The type names the way the arrow points, so a Downward arrow sits above its
// target, at {0, 1}, and points down at it.
struct ArrowCase {
    ArrowTypes type;
    engine::Vec2 offset; // units
    float direction;
};

TEST_F(TutorialTest, ArrowSitsOneUnitFromItsTargetOnTheSideItsTypeNames) {
    const ArrowCase cases[] = {
        {ArrowTypes::Downward, {0, 1}, 1},
        {ArrowTypes::Upward, {0, -1}, 0},
        {ArrowTypes::Left, {1, 0}, 3},
        {ArrowTypes::Right, {-1, 0}, 2},
    };
    std::vector<ScreenPlan> plans;
    // Builds one screen per arrow type and names it after the type, so the checking loop can find
    // the screen from the same case.
    for (const ArrowCase& c : cases)
        plans.push_back({std::string(game::ArrowTypeName(c.type)), [c](UI_FTUEScreen& s) {
                             s.btnToFocusOn = FTUEButtons::TapToPlay;
                             s.arrowDirection = c.type;
                             s.arrowOffset = 1;
                         }});
    BuildTutorial(plans);
    const engine::Rect target =
        play->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
    for (const ArrowCase& c : cases) {
        const std::string key(game::ArrowTypeName(c.type));
        SCOPED_TRACE(key);
        ASSERT_TRUE(manager->ShowScreenIfNecessary(key));
        // The arrow follows its target, so it needs a frame to move into place before its bounds
        // are measured.
        Frame();
        std::vector<game::StickToOtherTransformsPosition*> followers;
        S(key)->gameObject().GetComponentsInChildren(followers, true);
        game::StickToOtherTransformsPosition* arrow = nullptr;
        // An arrow is not the only thing that may follow a control: the highlight's template
        // carries the same follower component. The Animator is what tells the arrow apart.
        for (auto* f : followers)
            if (f->gameObject().GetComponent<engine::Animator>()) arrow = f;
        ASSERT_TRUE(arrow);
        EXPECT_FLOAT_EQ(arrow->offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(arrow->offset.y, c.offset.y);
        EXPECT_FLOAT_EQ(arrow->gameObject().GetComponent<engine::Animator>()->GetFloat("Direction"),
                        c.direction);
        // Placed there: one unit of canvas units, in pixels, from the target's centre.
        const auto* rt = arrow->gameObject().GetComponent<engine::RectTransform>();
        // Offsets count in arrow units. arrowUnit turns one into canvas units and ScreenScale
        // turns those into pixels: with an arrowUnit of 100 and a scale of 0.5, a Left arrow's
        // centre would lie 50 pixels to the right of the target's centre.
        const float px = manager->arrowUnit * rt->ScreenScale();
        const engine::Vec2 at = rt->ScreenBounds().center();
        EXPECT_NEAR(at.x, target.center().x + c.offset.x * px, 0.5f);
        EXPECT_NEAR(at.y, target.center().y + c.offset.y * px, 0.5f);
        manager->CompleteFTUEScreenIfNecessary();
    }
}

TEST_F(TutorialTest, SkipAllFinishesTheTutorialAndHidesItsPanel) {
    BuildTutorial(TwoChapters());
    manager->ShowAppropriateChapter();
    Settle();
    ASSERT_TRUE(Enabled(game::PanelID::FTUE));
    notifier->SkipAll();
    Settle();
    EXPECT_EQ(Stored("FTUE_Finished_All"), 1);
    EXPECT_FALSE(Enabled(game::PanelID::FTUE));
    EXPECT_NE(GameController::currentState(), GameStates::FTUEPanel) << "the menus run again";
    // Bookmarks exist for chapter starts alone, so the chapter ends A2 and B2 read -1, the value
    // Stored gives for a key that was not written. S1 is start and end at once and therefore has
    // one.
    for (const std::string k : {"A1", "A2", "S1", "B1", "B2"}) {
        EXPECT_EQ(Stored(SaveKeys::FTUEFinished(k)), 1) << k;
        EXPECT_EQ(Stored(SaveKeys::FTUEBookmark(k)), k == "A2" || k == "B2" ? -1 : 1) << k;
    }
    // After a skip the three ways on must stay quiet: completing, showing a screen by name and
    // starting a chapter.
    EXPECT_FALSE(manager->CompleteFTUEScreenIfNecessary());
    EXPECT_FALSE(manager->ShowScreenIfNecessary("B1"));
    manager->ShowAppropriateChapter();
    EXPECT_FALSE(manager->IsScreenBeingShown());
}

TEST_F(TutorialTest, FinishedTutorialShowsNoScreenEvenWithoutItsKey) {
    BuildTutorial({{"Late", {}}});
    // The overall key wins over the screen's own: Late has no finished key, yet it is refused.
    game::SaveHandler::SetInt("FTUE_Finished_All", 1); // a screen added since, say
    EXPECT_FALSE(manager->ShowScreenIfNecessary("Late"));
    EXPECT_FALSE(manager->IsScreenBeingShown());
}

TEST_F(TutorialTest, ResetAllForgetsScreensButKeepsBookmarks) {
    BuildTutorial(TwoChapters());
    // Writes the overall key, the screens' keys and the bookmarks, so the reset has something of
    // each kind to remove or keep.
    manager->SetAllComplete();
    manager->ResetAll();
    EXPECT_FALSE(HasStored("FTUE_Finished_All"));
    EXPECT_FALSE(HasStored(SaveKeys::FTUEFinished("A1")));
    EXPECT_TRUE(HasStored(SaveKeys::FTUEBookmark("A1")));
}

TEST_F(TutorialTest, CompleteAllScreensToMarksTheOnesBeforeAndBookmarks) {
    BuildTutorial(TwoChapters());
    // The named screen is the limit and is not itself completed: B1 keeps -1, while the three
    // before it are marked and chapter A, which lies wholly before it, gets its bookmark.
    manager->CompleteAllScreensTo("B1");
    for (const std::string k : {"A1", "A2", "S1"})
        EXPECT_EQ(Stored(SaveKeys::FTUEFinished(k)), 1) << k;
    EXPECT_EQ(Stored(SaveKeys::FTUEFinished("B1")), -1);
    EXPECT_EQ(Stored(SaveKeys::FTUEBookmark("A1")), 1);
}

TEST_F(TutorialTest, ReplayedChapterKeepsItsRewardScreenAndTheChainPassesOverIt) {
    BuildTutorial({{"C1",
                    [](UI_FTUEScreen& s) {
                        s.bookmarkStart = true;
                        s.bookmarkTriggerType = BookmarkTriggerType::AutomaticallyPlay;
                    }},
                   {"Paid", [](UI_FTUEScreen& s) { s.keepOnReplay = true; }},
                   {"C3", [](UI_FTUEScreen& s) { s.bookmarkEnd = true; }}});
    Chain(*manager, "C1", "Paid");
    Chain(*manager, "Paid", "C3");
    // Cut off after the reward was paid, before the chapter's end.
    manager->SetScreenAsShown("C1");
    // Paid is finished but the chapter has no bookmark, so the chapter will be replayed.
    // keepOnReplay has to protect this one key while the rest of the chapter is cleared.
    manager->SetScreenAsShown("Paid");
    manager->ShowAppropriateChapter();
    EXPECT_EQ(Current(), "C1");
    EXPECT_EQ(Stored(SaveKeys::FTUEFinished("Paid")), 1) << "not paid again";
    // C1's follow-up is Paid, which is still finished. The chain must follow Paid's own link to
    // C3; stopping at the first finished screen would leave the chapter without its bookmark.
    manager->CompleteFTUEScreenIfNecessary();
    EXPECT_EQ(Current(), "C3") << "the chain goes on past it";
    manager->CompleteFTUEScreenIfNecessary();
    EXPECT_EQ(Stored(SaveKeys::FTUEBookmark("C1")), 1);
}

TEST_F(TutorialTest, ChainWhoseRestWasShownEndsAndGivesTheModeBack) {
    BuildTutorial({{"One", {}}, {"Two", {}}});
    Chain(*manager, "One", "Two");
    // One's only follow-up is already finished, so completing One leaves the chain with nowhere to
    // go. It must then close like a normal end, or the game would stay in FTUEPanel with nothing
    // on show.
    manager->SetScreenAsShown("Two");
    GameController::SetCurrentState(GameStates::Menu);
    manager->ShowScreenIfNecessary("One");
    manager->CompleteFTUEScreenIfNecessary();
    Settle();
    EXPECT_FALSE(Enabled(game::PanelID::FTUE));
    EXPECT_EQ(GameController::currentState(), GameStates::Menu);
}

// ---- the highlight's taps ----

std::vector<ScreenPlan> PlayThenOther() {
    // Two screens on different controls, left unlinked. The test chains them so that a change of
    // current screen shows which tap was accepted.
    return {{"TapPlay",
             [](UI_FTUEScreen& s) {
                 s.btnToFocusOn = FTUEButtons::TapToPlay;
                 s.arrowDirection = ArrowTypes::Downward;
             }},
            {"TapOther", [](UI_FTUEScreen& s) { s.btnToFocusOn = FTUEButtons::TankButton; }}};
}

TEST_F(TutorialTest, HighlightLetsItsControlThroughAndBlocksTheRest) {
    BuildTutorial(PlayThenOther());
    Chain(*manager, "TapPlay", "TapOther");
    manager->ShowScreenIfNecessary("TapPlay");
    Settle();
    Frames(30); // past the tap guard
    // A tap outside the highlighted control must do nothing at all: no click reaches the button
    // and the screen does not advance.
    TapOn(other);
    EXPECT_TRUE(clicks.empty()) << "the other control is covered";
    EXPECT_EQ(Current(), "TapPlay");
    // One tap has two effects: the control's own click runs, and the screen that pointed at it
    // completes.
    TapOn(play);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    EXPECT_EQ(Current(), "TapOther") << "the tap on the control completed its screen";
}

// The frame round a highlighted control: its four bars a pad outside the control where the
// screen has room, and closed on every side on the screen where it has not (a navigation
// button at the bottom edge, a control in a corner).
TEST_F(TutorialTest, HighlightFrameClosesRoundItsControlOnTheScreen) {
    struct Case {
        const char* key;
        FTUEButtons tag;
        engine::Vec2 pos; // of a 300 x 150 control, from the screen's centre (1080 x 1920)
    };
    // The frame needs 30 units of room, a pad of 16 plus a thickness of 14. Middle has plenty,
    // BottomEdge leaves 4 below the control, TopLeftCorner leaves none on two sides, and RightEdge
    // leaves 10.
    const Case cases[] = {
        {"Middle", FTUEButtons::FeedFishButton, {0, 0}},
        {"BottomEdge", FTUEButtons::FishScreenButton, {0, -960 + 75 + 4}},
        {"TopLeftCorner", FTUEButtons::BuyFoodButton, {-540 + 150, 960 - 75}},
        {"RightEdge", FTUEButtons::HundredFoodButton, {540 - 150 - 10, 200}},
    };
    constexpr float kPad = 16, kThick = 14;
    std::vector<ScreenPlan> plans;
    for (const Case& c : cases)
        plans.push_back({c.key, [c](UI_FTUEScreen& s) { s.btnToFocusOn = c.tag; }});
    std::vector<engine::Button*> controls;
    // The controls are made inside the load so that they exist before the manager maps tags to
    // buttons. They are pushed in case order, which lets the loop below use one index for both
    // arrays.
    BuildTutorial(plans, [&] {
        for (const Case& c : cases)
            controls.push_back(
                MakeButton(panelObjects[game::PanelID::MainMenu], c.key, c.pos, c.tag));
    });
    // Bars laid out as the shipped frame lays them.
    manager->highlightTemplate = engine::MakeTemplate("Framed", [&](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<game::StickToOtherTransformsPosition>();
        auto* h = root.AddComponent<game::UI_FTUEHighlight>();
        h->framePad = kPad;
        h->frameThickness = kThick;
        // The rows run top, bottom, left, right, the order in which the Top, Bottom, Left and
        // Right indexes read the bars back. Each pair of anchors stretches a bar along one edge of
        // the frame.
        const engine::Vec2 anchors[4][2] = {
            {{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
        // Each pivot lies on the bar's inner side, so its thickness grows away from the control:
        // the top bar pivots on its lower edge and extends upward.
        const engine::Vec2 pivots[4] = {{0.5f, 0}, {0.5f, 1}, {1, 0.5f}, {0, 0.5f}};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* bar = root.scene().CreateGameObject("Bar", &root);
            auto* rt = bar->AddComponent<engine::RectTransform>();
            rt->SetAnchors(anchors[i][0], anchors[i][1]);
            rt->SetPivot(pivots[i]);
            h->frameBars[static_cast<size_t>(i)] = rt;
        }
    });
    using H = game::UI_FTUEHighlight;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(manager->ShowScreenIfNecessary(c.key));
        Frame();
        std::vector<H*> found;
        S(c.key)->gameObject().GetComponentsInChildren(found);
        ASSERT_EQ(found.size(), 1u);
        // Measured after the frame has run, in the same screen pixels as the bars, with y growing
        // upward from the bottom.
        const engine::Rect hole =
            controls[i]->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
        // Pixels per canvas unit of the frame.
        const float px = found[0]->rectTransform->ScreenScale();
        const float thick = kThick * px, full = (kPad + kThick) * px;
        engine::Rect bar[4];
        for (int k = 0; k < 4; ++k) {
            bar[k] = found[0]->frameBars[static_cast<size_t>(k)]->ScreenBounds();
            EXPECT_GE(bar[k].x, -0.5f) << "bar " << k;
            EXPECT_GE(bar[k].y, -0.5f) << "bar " << k;
            EXPECT_LE(bar[k].x + bar[k].width, 1080.5f) << "bar " << k;
            EXPECT_LE(bar[k].y + bar[k].height, 1920.5f) << "bar " << k;
            // The thickness is the shorter side whichever way the bar runs. This catches a bar
            // that was squashed to fit on the screen when it should have been moved inward.
            EXPECT_NEAR(std::min(bar[k].width, bar[k].height), thick, 0.5f) << "bar " << k;
        }
        // Each bar a pad outside its edge, or against the screen's edge when there is no room.
        auto expectOuter = [](float outerEdge, float wanted, float screenEdge, bool low) {
            // Clamps the wanted edge to the screen. At a scale of 1, BottomEdge's control starts
            // at y 4, so its frame wants 4 - 30 = -26 and gets 0; RightEdge's control ends at
            // 1070, so its frame wants 1100 and gets 1080.
            EXPECT_NEAR(outerEdge,
                        low ? std::max(wanted, screenEdge) : std::min(wanted, screenEdge), 0.5f);
        };
        // A rect is given by its lower left corner, so the top and right bars need their thickness
        // added to reach the outer edge, while the bottom and left bars start there.
        expectOuter(bar[H::Top].y + thick, hole.y + hole.height + full, 1920, false);
        expectOuter(bar[H::Bottom].y, hole.y - full, 0, true);
        expectOuter(bar[H::Left].x, hole.x - full, 0, true);
        expectOuter(bar[H::Right].x + thick, hole.x + hole.width + full, 1080, false);
        // Closed: the top and bottom bars run from the left bar's outer edge to the right
        // bar's, and the side bars meet them.
        for (int k : {H::Top, H::Bottom}) {
            EXPECT_NEAR(bar[k].x, bar[H::Left].x, 0.5f);
            EXPECT_NEAR(bar[k].x + bar[k].width, bar[H::Right].x + thick, 0.5f);
        }
        // The side bars fill just the height between the horizontal ones, so the corners belong to
        // the top and bottom bars and nothing overlaps or gaps.
        for (int k : {H::Left, H::Right}) {
            EXPECT_NEAR(bar[k].y, bar[H::Bottom].y + thick, 0.5f);
            EXPECT_NEAR(bar[k].y + bar[k].height, bar[H::Top].y, 0.5f);
        }
        manager->CompleteFTUEScreenIfNecessary();
    }
}

TEST_F(TutorialTest, DoubleTapAdvancesOneScreenOnly) {
    // The next screen points at the same control: only the guard keeps the second tap back.
    BuildTutorial({{"First", [](UI_FTUEScreen& s) { s.btnToFocusOn = FTUEButtons::TapToPlay; }},
                   {"Second", [](UI_FTUEScreen& s) { s.btnToFocusOn = FTUEButtons::TapToPlay; }},
                   {"Third", {}}});
    Chain(*manager, "First", "Second");
    Chain(*manager, "Second", "Third");
    manager->ShowScreenIfNecessary("First");
    Settle();
    // Half a second at 60 frames a second, so the guard that follows a screen's appearance has run
    // out and the first tap counts.
    Frames(30);
    TapOn(play);
    // About 0.08 s, a quick double tap. Second is already on show and points at the same button,
    // so position alone cannot tell this tap from a wanted one.
    Frames(5);
    TapOn(play);
    EXPECT_EQ(Current(), "Second");
    // The held-back tap does not reach the button either; otherwise the game would react twice to
    // one step of the tutorial.
    EXPECT_EQ(clicks.size(), 1u);
    Frames(30);
    TapOn(play);
    EXPECT_EQ(Current(), "Third") << "a later tap works again";
}

TEST_F(TutorialTest, PopupScreensAdvanceOnePerAnswerWhateverTheButton) {
    auto popup = [](UI_FTUEScreen& s) {
        s.popupID = game::PopupIDs::SmallMessage;
        s.popupMessage = "Drag your finger to swim.";
        // The handler completes whatever screen is current and does not check that it is its own.
        // A confirm let through twice would therefore skip a screen, which is what the double
        // confirm below tries.
        s.OnConfirm.Subscribe(
            [] { game::FTUEManager::instance()->CompleteFTUEScreenIfNecessary(); });
    };
    BuildTutorial({{"P1", popup}, {"P2", popup}, {"P3", popup}});
    Chain(*manager, "P1", "P2");
    Chain(*manager, "P2", "P3");
    manager->ShowScreenIfNecessary("P1");
    Settle();
    ASSERT_TRUE(window->IsShowing());
    window->PopupConfirmed();
    window->PopupConfirmed(); // a second tap while the window turns over
    Settle();
    EXPECT_EQ(Current(), "P2");
    window->PopupCancelled(); // no way round the tutorial: cancelling answers too
    Settle();
    EXPECT_EQ(Current(), "P3");
    // Completed some other way, its popup goes with it.
    manager->CompleteFTUEScreenIfNecessary();
    Settle();
    EXPECT_FALSE(window->IsShowing());
    EXPECT_EQ(Current(), "");
}

TEST_F(TutorialTest, ScreenWhoseControlIsNotThereCompletesItself) {
    BuildTutorial({{"Gone",
                    [](UI_FTUEScreen& s) {
                        s.btnToFocusOn = FTUEButtons::TankButton;
                        s.skipWhenUnusable = true;
                    }},
                   {"Here", [](UI_FTUEScreen& s) {
                        s.btnToFocusOn = FTUEButtons::TapToPlay;
                        s.skipWhenUnusable = true;
                    }}});
    // Takes the control that TankButton points at out of play before its screen is shown, so the
    // screen has nothing usable to highlight.
    other->gameObject().SetActive(false);
    manager->ShowScreenIfNecessary("Gone");
    Frames(70);
    EXPECT_EQ(Current(), "") << "a replayed chapter cannot wait for a missing control";
    manager->ShowScreenIfNecessary("Here");
    // Longer than the 70 frames that were enough for Gone, with the same flag set, so what makes
    // the difference is the control and not the time.
    Frames(120);
    EXPECT_EQ(Current(), "Here") << "a usable control waits for the player";
}

// ---- structural errors ----

struct ErrorCase {
    const char* name;
    std::function<void()> act; // inside the load (before creation) or after
    bool inLoad;
    std::string message;
};

TEST_F(TutorialTest, StructuralErrorsStopWithTheirMessages) {
    const ErrorCase cases[] = {
        {"duplicate screen",
         [this] {
             // Two objects may share a name in the scene, but screens are looked up by name, so
             // the second Dup would be ambiguous.
             auto* go = scene->CreateGameObject("Dup", ftuePanel);
             go->AddComponent<UI_FTUEScreen>();
             auto* go2 = scene->CreateGameObject("Dup", ftuePanel);
             go2->AddComponent<UI_FTUEScreen>();
         },
         true, "Duplicate FTUE Screen found with name Dup"},
        {"duplicate target",
         [this] {
             MakeButton(panelObjects[game::PanelID::MainMenu], "Again", {0, 0},
                        FTUEButtons::TapToPlay);
         },
         true, "Duplicate UIFTUEMapButtons are tagged as TapToPlay"},
        {"target tagged None",
         [this] {
             MakeButton(panelObjects[game::PanelID::MainMenu], "Untagged", {0, 0},
                        FTUEButtons::None);
             // The component is added by hand and its tag is left unset. Index 2 is the third
             // child, after the two controls already on this panel; another control made earlier
             // would shift it.
             panelObjects[game::PanelID::MainMenu]
                 ->transform()
                 .GetChild(2)
                 ->gameObject()
                 .AddComponent<game::UI_FTUEMapButton>();
         },
         true, "UIFTUEMapButton with name Untagged is marked as NONE"},
        {"Init twice", [this] { manager->Init(); }, false,
         "Init is being called multiple times on UIFTUEManager"},
        {"unknown screen", [this] { manager->ShowScreenIfNecessary("Nope"); }, false,
         "No screen found with name Nope"},
        {"current key unknown",
         [this] {
             manager->ShowScreenIfNecessary("One");
             // One is really on show; changing just the key makes the lookup fail at completion,
             // as a renamed screen would.
             manager->currentScreenKey = "Renamed";
             manager->CompleteFTUEScreenIfNecessary();
         },
         false, "Invalid FTUE screen 'Renamed' - check name in StaticStrings?"},
        {"arrow type",
         [this] {
             // A screen has to be current first, because the message reports which screen asked
             // for the arrow.
             manager->ShowScreenIfNecessary("One");
             manager->SpawnArrow(static_cast<ArrowTypes>(7), FTUEButtons::TapToPlay, 1);
         },
         false, "Unhandled FTUE Arrow Type '7' coming from screen One"},
        {"no follower",
         [this] {
             // The template is swapped before the arrow is spawned. This one lacks the follower,
             // without which an arrow could not be tied to its target.
             manager->arrowTemplate = TutorialTest::ArrowTemplate(false);
             manager->ShowScreenIfNecessary("One");
             manager->SpawnArrow(ArrowTypes::Upward, FTUEButtons::TapToPlay, 1);
         },
         false, "Could not find StickToOtherTransformsPosition component on 'Arrow'"},
        {"unmapped target",
         [this] { manager->GetHighlightLocatorForButton(FTUEButtons::FeedFishButton); }, false,
         "No button mapped to FeedFishButton"},
        {"complete up to unknown", [this] { manager->CompleteAllScreensTo("Nope"); }, false,
         "Could not find screen 'Nope' to complete up to"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing starts before the build, since the load cases log while the tutorial is being
        // created. A fresh capture per case keeps one case's message from satisfying another.
        engine::LogCapture log;
        BuildTutorial({{"One", {}}}, c.inLoad ? c.act : std::function<void()>());
        if (!c.inLoad) c.act();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
    }
    engine::LogCapture log;
    // An empty plan list leaves the panel without screens, an error of the build itself, so it
    // needs no act and stands outside the table.
    BuildTutorial({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Could not find any child screens under 'FTUE' with UIFTUEScreen "
                             "component attached"));
}

} // namespace
} // namespace tutorial_test
