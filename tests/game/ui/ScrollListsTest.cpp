/*
 * Checks a list that settles on its nearest item, and items that shrink near the ends of their
 * frame. The snapping tests share a roster built by the fixture: a position or a released drag
 * goes in, and the content's x, the current index and the reported changes must agree. The
 * shrinking tests set distances or scales and read back scales, arrow flags and animator values.
 * Coasting and edge shrinking need frames to run, while a jump or a direct scale takes effect at
 * once.
 */
#include "game/ui/ScrollSnap.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "game/LinkFakes.h"
#include "game/ui/PanelTestSupport.h"
#include "game/ui/ScollShrinkItem.h"
#include "game/ui/ShrinkScrollEdgeItems.h"

using game::ScollShrinkItem;
using game::ScrollSnap;
using game::ShrinkScrollEdgeItems;

namespace {

// gtest makes a new fixture for each test, so content and scrollRect are null until MakeSnap runs.
class ScrollListsTest : public ui_test::PanelSceneTest {
protected:
    void SetUp() override {
        PanelSceneTest::SetUp();
        canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    engine::RectTransform* Rect(const char* name, engine::GameObject* parent, engine::Vec2 size) {
        engine::GameObject* go = scene.CreateGameObject(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }
    // A roster list: five items of 100 on 500 units of content.
    ScrollSnap* MakeSnap(std::vector<int>& changes) {
        engine::RectTransform* view = Rect("Roster", canvas, {100, 200});
        content = Rect("Content", &view->gameObject(), {500, 200});
        // The ScrollRect gets its content before ScrollSnap joins the same object. The snap is
        // never handed either one here, yet the first test expects it to hold both.
        scrollRect = view->gameObject().AddComponent<engine::ScrollRect>();
        scrollRect->content = content;
        scrollRect->vertical = false;
        scrollRect->movementType = engine::ScrollRect::MovementType::Unrestricted;
        auto* snap = view->gameObject().AddComponent<ScrollSnap>();
        // The third argument is the highest index, 4 for five items. The callback keeps a
        // reference to changes, so that vector has to outlive the snap's reports.
        snap->Init(500, 100, 4, [&changes](int i) { changes.push_back(i); });
        return snap;
    }

    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
};

TEST_F(ScrollListsTest, SnapPositionsAndIndicesOfItems) {
    std::vector<int> changes;
    ScrollSnap* snap = MakeSnap(changes);
    EXPECT_EQ(snap->rect.get(), scrollRect);
    EXPECT_EQ(snap->content.get(), content);
    // Item i rests at 200 - 100 * i, so the middle item, index 2, sits at 0 and index 4 at 200 -
    // 400 = -200.
    const struct {
        int index;
        float x;
    } rests[] = {{0, 200}, {1, 100}, {2, 0}, {4, -200}};
    for (const auto& r : rests)
        EXPECT_EQ(snap->PositionOf(r.index), r.x) << r.index;
    // The reverse is (200 - x) / 100, rounded and held within 0 to 4. For 60 that is 1.4, so 1;
    // 400 gives -2 and ends at 0; -900 gives 11 and ends at 4.
    const struct {
        float x;
        int index;
    } picks[] = {{150, 0}, {60, 1}, {50, 2}, {-50, 2}, {-150, 4}, {400, 0}, {-900, 4}};
    // 150 and -50 sit halfway (0.5 and 2.5) and round to the even neighbour.
    for (const auto& p : picks)
        EXPECT_EQ(snap->IndexOf(p.x), p.index) << p.x;
}

TEST_F(ScrollListsTest, SetScrollPosJumpsAndReports) {
    std::vector<int> changes;
    ScrollSnap* snap = MakeSnap(changes);
    // The y of 7 shows that a jump changes x only: 200 - 3 * 100 = -100, with 7 kept.
    content->SetAnchoredPosition({0, 7});
    snap->SetScrollPos(3);
    EXPECT_EQ(snap->currentPos, 3);
    EXPECT_EQ(content->anchoredPosition(), engine::Vec2(-100, 7));
    EXPECT_EQ(changes, std::vector<int>{3});
}

// After a fling the list coasts, following the centred item, until it is slow; then the
// item glides into place and its character's voice plays once.
TEST_F(ScrollListsTest, FlingCoastsThenSnapsToTheCentredItem) {
    std::vector<int> voiced;
    game_test::Links::characterSpawnVoiceAt = [&](int i) {
        voiced.push_back(i);
        return std::string();
    };
    std::vector<int> changes;
    ScrollSnap* snap = MakeSnap(changes);
    snap->SetScrollPos(0);
    // The jump to 0 may already have reported, so the record is emptied to hold only what the
    // fling reports.
    changes.clear();
    scrollRect->velocity = {-900, 0};
    engine::PointerEventData e;
    snap->OnEndDrag(e);
    EXPECT_TRUE(snap->IsSnapping());
    ASSERT_TRUE(FramesUntil([&] { return !snap->IsSnapping(); }, 300));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), snap->currentPos);
    EXPECT_GT(snap->currentPos, 0);
    EXPECT_NEAR(content->anchoredPosition().x, snap->PositionOf(snap->currentPos), 0.01f);
    EXPECT_EQ(scrollRect->velocity, engine::Vec2(0, 0));
    EXPECT_EQ(voiced, std::vector<int>{snap->currentPos});

    // A new drag stops a running settle.
    scrollRect->velocity = {-900, 0};
    snap->OnEndDrag(e);
    snap->OnBeginDrag(e);
    EXPECT_FALSE(snap->IsSnapping());
    // Thirty more frames run so that a second voice from a settle still going could show up; the
    // count has to stay at 1.
    Frames(30);
    EXPECT_EQ(voiced.size(), 1u);
}

TEST_F(ScrollListsTest, EdgeItemsShrinkAndShowThatSidesArrow) {
    engine::RectTransform* frame = Rect("Frame", canvas, {500, 200});
    engine::RectTransform* container = Rect("Container", &frame->gameObject(), {500, 200});
    // Positions along the list, measured from the frame's left edge.
    const struct {
        // Between 50 and 100 units from an edge the scale is (distance - 50) / 50, so 75 gives
        // 0.5. Below 50 it is 0, and from 100 on it is 1.
        float x;
        float scale;
    } cases[] = {
        {30, 0},     // closer than half the proximity: gone
        {75, 0.5f},  // halfway through the shrink band
        {100, 1},    // at the full distance
        {250, 1},    // the middle
        {425, 0.5f}, // 75 from the right edge
        {-40, 0},    // beyond the left edge
    };
    auto arrows = engine::AnimatorController::Builder().Bool("On").State("Idle", nullptr).Build();
    auto* leftArrow = scene.CreateGameObject("Left")->AddComponent<engine::Animator>();
    leftArrow->controller = arrows;
    auto* rightArrow = scene.CreateGameObject("Right")->AddComponent<engine::Animator>();
    rightArrow->controller = arrows;
    std::vector<ScollShrinkItem*> items;
    // Items and shrinker are created in one load, so the frame, container and arrows are assigned
    // before EndLoad. The checks after it expect the limit and the item list to be filled in by
    // then.
    scene.BeginLoad();
    for (const auto& c : cases) {
        engine::GameObject* go = scene.CreateGameObject("Item", &container->gameObject());
        go->transform().SetLocalPosition({c.x, 0, 0});
        items.push_back(go->AddComponent<ScollShrinkItem>());
    }
    engine::GameObject* go = scene.CreateGameObject("Shrinker");
    auto* shrink = go->AddComponent<ShrinkScrollEdgeItems>();
    shrink->frameRect = frame;
    shrink->containerRect = container;
    shrink->leftArrowAnim = leftArrow;
    shrink->rightArrowAnim = rightArrow;
    scene.EndLoad();
    EXPECT_EQ(shrink->rightLimit, 500);
    EXPECT_EQ(shrink->scrollItems.size(), items.size());

    Frame();
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_NEAR(items[i]->transform().localScale().x, cases[i].scale, 1e-5f) << cases[i].x;
    // An arrow needs an item shrunk to 0 on its side: 30 and -40 are on the left, while 425 is
    // still at half scale on the right.
    EXPECT_TRUE(shrink->showLeftArrow);
    EXPECT_FALSE(shrink->showRightArrow) << "nothing has shrunk away on the right";
    EXPECT_TRUE(leftArrow->GetBool("On"));
    EXPECT_FALSE(rightArrow->GetBool("On"));

    // Scroll the content left by 100: the right side's 425 item moves to the middle and the
    // list's right end is clear; the 30 item is now far beyond the left edge.
    container->transform().SetLocalPosition({-100, 0, 0});
    Frame();
    EXPECT_NEAR(items[4]->transform().localScale().x, 1, 1e-5f);
    // This item stood at 100 with full size; the shift puts it at 100 - 100 = 0, on the edge
    // itself.
    EXPECT_NEAR(items[2]->transform().localScale().x, 0, 1e-5f);
}

TEST_F(ScrollListsTest, ShrinkItemsSwitchOffFarOutsideAndDriveTheirAnimator) {
    auto scaleCtl =
        engine::AnimatorController::Builder().Float("Scale").State("Idle", nullptr).Build();
    engine::GameObject* go = scene.CreateGameObject("Item");
    engine::GameObject* art = scene.CreateGameObject("Art", go);
    auto* anim = go->AddComponent<engine::Animator>();
    anim->controller = scaleCtl;
    auto* item = go->AddComponent<ScollShrinkItem>();
    // With a scaleTarget the art child takes the scale. The items of the edge test have no target
    // and scale themselves.
    item->scaleTarget = art;
    item->anim = anim;
    item->animateShrink = true;

    item->SetScale(0.25f);
    EXPECT_EQ(art->transform().localScale(), engine::Vec3(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(go->transform().localScale(), engine::Vec3(1, 1, 1)) << "only the target scales";
    EXPECT_EQ(anim->GetFloat("Scale"), 0.25f);

    item->SetScale(-1);
    EXPECT_FALSE(art->activeSelf());
    EXPECT_EQ(art->transform().localScale().x, 0.25f) << "switched off, not rescaled";
    item->SetScale(0.75f);
    EXPECT_TRUE(art->activeSelf());
    EXPECT_EQ(art->transform().localScale().x, 0.75f);

    item->disableOffScreen = false;
    item->SetScale(-1);
    EXPECT_TRUE(art->activeSelf());
}

} // namespace
