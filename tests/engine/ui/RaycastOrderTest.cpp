// Which element a finger hits when several overlap: the ray cast lists them in the order
// they are drawn, top-most first. Root canvases stack by sorting order; between canvases of
// equal order the one switched on last is on top (a popup opened later covers an earlier
// one). A canvas nested under another is drawn as part of it: its own sorting order does
// not lift it out of its place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

class RaycastOrderTest : public UiFixture {
protected:
    std::vector<RaycastResult> hits;
    const Vec2 centre = Px({540, 960});

    std::vector<std::string> HitNames() {
        EventSystem::RaycastAll(centre, hits);
        std::vector<std::string> names;
        for (const RaycastResult& h : hits)
            names.push_back(h.gameObject->name);
        return names;
    }
    GameObject* RootCanvas(const char* name, int sortingOrder) {
        GameObject* g = scene.CreateGameObject(name);
        g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return g;
    }
    // A button filling the middle of the screen on `canvas`, counting its clicks.
    void CentreButton(const char* name, GameObject* canvasObject, int* clicks) {
        GameObject* g = Box(name, canvasObject, {540, 960}, {400, 400});
        g->AddComponent<Image>();
        g->AddComponent<Button>()->onClick.Subscribe([clicks] { ++*clicks; });
    }
    void TapCentre() {
        input.At(input.nextFrame()).Down(0, centre).Wait(1).Up(0, centre);
        RunScript();
    }
};

TEST_F(RaycastOrderTest, EqualSortingOrdersStackInTheOrderTheCanvasesWereSwitchedOn) {
    int clicksFirst = 0, clicksSecond = 0;
    CentreButton("first", canvasObj, &clicksFirst); // the fixture's canvas, order 0
    GameObject* second = RootCanvas("Second", 0);
    CentreButton("second", second, &clicksSecond);

    struct Step {
        const char* what;
        void (*change)(GameObject* firstCanvas, GameObject* secondCanvas);
        std::vector<std::string> order;
    };
    const Step steps[] = {
        {"switched on later is on top", [](GameObject*, GameObject*) {}, {"second", "first"}},
        {"switching the first off and on lifts it",
         [](GameObject* a, GameObject*) {
             a->SetActive(false);
             a->SetActive(true);
         },
         {"first", "second"}},
        {"a lower order goes below whatever the enabling order",
         [](GameObject* a, GameObject*) { a->GetComponent<Canvas>()->sortingOrder = -1; },
         {"second", "first"}},
        {"and a higher one above",
         [](GameObject* a, GameObject*) { a->GetComponent<Canvas>()->sortingOrder = 1; },
         {"first", "second"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(canvasObj, second);
        EXPECT_EQ(HitNames(), s.order);
        clicksFirst = clicksSecond = 0;
        TapCentre();
        EXPECT_EQ(clicksFirst, s.order.front() == "first" ? 1 : 0) << "only the top one clicks";
        EXPECT_EQ(clicksSecond, s.order.front() == "second" ? 1 : 0);
    }
}

// The ray cast keeps what it knows of each canvas's tree between casts; every change of that
// tree, and every switch of a flag in it, must show in the very next cast.
TEST_F(RaycastOrderTest, EveryChangeUnderACanvasShowsInTheNextCast) {
    GameObject* panel = Box("panel", canvasObj, {540, 960}, {600, 600});
    GameObject* a = Box("a", panel, {300, 300}, {400, 400});
    Image* aImage = a->AddComponent<Image>();
    GameObject* elsewhere = scene.CreateGameObject("elsewhere");
    GameObject* b = nullptr;
    ASSERT_EQ(HitNames(), (std::vector<std::string>{"a"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> hits;
    };
    const Step steps[] = {
        {"a graphic added on top",
         [&] {
             b = Box("b", panel, {300, 300}, {400, 400});
             b->AddComponent<Image>();
         },
         {"b", "a"}},
        {"siblings swapped", [&] { b->transform().SetAsFirstSibling(); }, {"a", "b"}},
        {"not a target any more", [&] { aImage->raycastTarget = false; }, {"b"}},
        {"a target again", [&] { aImage->raycastTarget = true; }, {"a", "b"}},
        {"switched off", [&] { aImage->SetEnabled(false); }, {"b"}},
        {"switched on", [&] { aImage->SetEnabled(true); }, {"a", "b"}},
        {"a group that blocks nothing",
         [&] { panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {}},
        {"the group switched off",
         [&] { panel->GetComponent<CanvasGroup>()->SetEnabled(false); },
         {"a", "b"}},
        {"a mask away from the finger",
         [&] {
             GameObject* m = Box("mask", canvasObj, {100, 100}, {50, 50});
             m->AddComponent<RectMask2D>();
             panel->transform().SetParent(&m->transform(), false);
         },
         {}},
        {"out of the mask",
         [&] { panel->transform().SetParent(&canvasObj->transform(), false); },
         {"a", "b"}},
        {"moved out of the canvas",
         [&] { b->transform().SetParent(&elsewhere->transform(), true); },
         {"a"}},
        {"its object hidden", [&] { a->SetActive(false); }, {}},
        {"shown", [&] { a->SetActive(true); }, {"a"}},
        {"its graphic destroyed",
         [&] {
             Destroy(static_cast<Component*>(aImage));
             scene.Step(0.016f);
         },
         {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(HitNames(), s.hits);
    }
}

TEST_F(RaycastOrderTest, ANestedCanvasKeepsItsPlaceInItsRootsDrawingOrder) {
    // Under the root canvas: a panel holding a nested canvas with a high order, then a later
    // sibling drawn after it.
    GameObject* panel = Box("panel", nullptr, {540, 960}, {800, 800});
    panel->AddComponent<Image>();
    GameObject* nested = Place("nested", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    nested->AddComponent<Canvas>()->sortingOrder = 50;
    Box("inNested", nested, {400, 400}, {200, 200})->AddComponent<Image>();
    Box("later", nullptr, {540, 960}, {300, 300})->AddComponent<Image>();
    // Another root canvas of order 10: above the whole first root, nested canvas included.
    GameObject* other = RootCanvas("Other", 10);
    Box("overlay", other, {540, 960}, {100, 100})->AddComponent<Image>();

    EXPECT_EQ(HitNames(), (std::vector<std::string>{"overlay", "later", "inNested", "panel"}));
    EXPECT_EQ(hits.front().sortingOrder, 10);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[2].sortingOrder, 0) << "a nested canvas reports its root's order";
}

} // namespace
