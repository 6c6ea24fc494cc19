// Score popups: the first element that registers is the template of ten copies; each popup
// shows "+points" at a screen point, rises and fades, then goes back to the stack.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pools/PointsPopupNotifier.h"
#include "game/pools/PointsPopupPool.h"

using namespace engine;
using game::PointsPopupNotifier;
using game::PointsPopupPool;

namespace {

// Drives the popup pool through scene steps: an element placed on the canvas has registered by the
// end of the next step, the pool then holds idle copies, and ShowPointsPopup takes one that later
// steps animate and return. Tests that show popups therefore place an element and step once before
// asking for any. The scene, canvas and pool are fresh for each test, while the screen size is
// process-wide and is reset afterwards.
constexpr float kDt = 1.0f / 60.0f;

class PointsPopupPoolTest : public ::testing::Test {
protected:
    Scene scene;
    PointsPopupPool* pool = nullptr;
    GameObject* canvas = nullptr;
    TemplatePtr popupTpl = MakeTemplate("PointsPopup", [](GameObject& root) {
        root.AddComponent<RectTransform>()->SetSizeDelta({200, 80});
        root.AddComponent<CanvasGroup>();
        GameObject* label = root.scene().CreateGameObject("Label", &root);
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>()->text = "+0";
        root.AddComponent<PointsPopupNotifier>();
    });

    void SetUp() override {
        // Fixes the scale for the anchor checks: screen point {540, 960} becomes 540/1080 = 0.5
        // and 960/1920 = 0.5.
        Screen::SetSize(1080, 1920);
        canvas = scene.CreateGameObject("HUD");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        pool = scene.CreateGameObject("Pools")->AddComponent<PointsPopupPool>();
    }
    void TearDown() override { Screen::Reset(); }

    // The designer's popup placed on the HUD, as the content code does it.
    PointsPopupNotifier* PlaceElement() {
        GameObject* go = scene.Instantiate(*popupTpl, canvas);
        auto* n = go->GetComponent<PointsPopupNotifier>();
        // Set before the scene steps, because the element registers with the pool during that
        // step.
        n->myTemplate = popupTpl;
        return n;
    }
    // Runs whole steps until the sum reaches s, so the time is rounded up: 0.27 s is 16.2 steps
    // and takes 17.
    void Seconds(float s) {
        for (float t = 0; t < s; t += kDt)
            scene.Step(kDt);
    }
};

TEST_F(PointsPopupPoolTest, FirstElementBecomesTheTemplateOfTenHiddenCopies) {
    PointsPopupNotifier* first = PlaceElement();
    scene.Step(kDt);
    EXPECT_EQ(pool->original.get(), first);
    EXPECT_TRUE(first->hasInit);
    EXPECT_EQ(first->textObj->text, "+0"); // found on the child
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(pool->pointsPopupStack.Count(), 10);
    for (const auto& r : pool->pointsPopupStack.Pool) {
        EXPECT_EQ(r->parent(), canvas);
        EXPECT_FALSE(r->activeSelf());
    }

    PointsPopupNotifier* second = PlaceElement();
    scene.Step(kDt);
    EXPECT_EQ(pool->original.get(), first); // later registrations are ignored
    // Only the element that became the template is hidden; a later one stays as placed.
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(pool->pointsPopupStack.Count(), 10);
}

TEST_F(PointsPopupPoolTest, PopupShowsThePointsAtTheScreenPointThenRisesAndFades) {
    PlaceElement();
    scene.Step(kDt);
    PointsPopupNotifier* p = PointsPopupPool::ShowPointsPopup(40, {540, 960});
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->gameObject().activeInHierarchy());
    EXPECT_EQ(p->textObj->text, "+40");
    RectTransform& rt = *p->rectTrans;
    EXPECT_FLOAT_EQ(rt.anchorMin().x, 0.5f);
    // Rising 0.1 in half a second is about 0.0033 per step, which the 0.005 tolerance covers; x is
    // compared exactly because the popup moves only vertically.
    EXPECT_NEAR(rt.anchorMin().y, 0.5f, 0.005f); // the first step has already run
    EXPECT_EQ(rt.anchorMin(), rt.anchorMax());
    EXPECT_NEAR(p->canvasGroup->alpha, 1, 0.05f);
    EXPECT_EQ(pool->pointsPopupStack.Count(), 9);

    Seconds(0.25f);
    // Halfway through the half second: alpha is down to about 0.5 and y has risen 0.05 of the 0.1.
    EXPECT_NEAR(p->canvasGroup->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(rt.anchorMin().y, 0.55f, 0.005f);
    EXPECT_TRUE(p->gameObject().activeSelf());

    // Together with the 0.25 s before, this passes the half second at which the popup ends.
    Seconds(0.27f);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_NEAR(rt.anchorMin().y, 0.6f, 0.005f); // a tenth of the screen in half a second
    EXPECT_FLOAT_EQ(rt.anchorMin().x, 0.5f);
    EXPECT_EQ(p->canvasGroup->alpha, 0);
    EXPECT_EQ(pool->pointsPopupStack.Count(), 10);

    // Reused: placed and shown afresh.
    PointsPopupNotifier* again = PointsPopupPool::ShowPointsPopup(1250, {108, 192});
    // The copy that came back last is handed out first, although nine others are idle.
    ASSERT_EQ(again, p);
    EXPECT_EQ(again->textObj->text, "+1250");
    EXPECT_NEAR(again->rectTrans->anchorMin().y, 0.1f, 0.005f);
    EXPECT_FLOAT_EQ(again->rectTrans->anchorMin().x, 0.1f);
    EXPECT_NEAR(again->canvasGroup->alpha, 1, 0.05f);
}

TEST_F(PointsPopupPoolTest, MoreThanTenAtOnceMakeAnotherCopyUnderTheSameParent) {
    PlaceElement();
    scene.Step(kDt);
    std::set<PointsPopupNotifier*> shown;
    for (int i = 0; i < 11; ++i)
        shown.insert(PointsPopupPool::ShowPointsPopup(i, {100, 100}));
    // The set drops duplicates, so eleven entries mean that no copy was handed out twice; a null
    // would count as one entry, hence the next check.
    EXPECT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown.count(nullptr), 0u);
    for (PointsPopupNotifier* p : shown)
        EXPECT_EQ(p->gameObject().parent(), canvas);
    Seconds(0.6f);
    // The copy made on demand joins the ten on its return, so the stack grows to eleven.
    EXPECT_EQ(pool->pointsPopupStack.Count(), 11);
    // The extra copy's own first frame did not take over as template.
    EXPECT_FALSE(pool->original->gameObject().activeSelf());
}

TEST_F(PointsPopupPoolTest, NothingIsShownBeforeATemplateRegisters) {
    // Here the pool exists but has no template; the last call below covers the case of no pool at
    // all.
    EXPECT_EQ(PointsPopupPool::ShowPointsPopup(5, {0, 0}), nullptr);
    scene.Destroy(&pool->gameObject());
    // Lets the destruction complete before the element is placed, so it finds no pool to register
    // with; the fixture's pool pointer must not be used from here on.
    scene.Step(kDt);
    PlaceElement();
    scene.Step(kDt); // no pool: the element just stays
    EXPECT_EQ(PointsPopupPool::instance(), nullptr);
    EXPECT_EQ(PointsPopupPool::ShowPointsPopup(5, {0, 0}), nullptr);
}

} // namespace
