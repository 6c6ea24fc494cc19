#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// Writes every event it receives into a shared log as "<name>.<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    std::vector<std::string>* log;
    std::string name;
    Vec2 dragged;
    void OnPointerDown(PointerEventData&) override { log->push_back(name + ".down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name + ".up"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back(name + ".begin"); }
    void OnDrag(PointerEventData& e) override {
        dragged += e.delta;
        if (log->empty() || log->back() != name + ".drag") log->push_back(name + ".drag");
    }
    void OnEndDrag(PointerEventData&) override { log->push_back(name + ".end"); }
};

class EventSystemFixture : public UiFixture {
protected:
    std::vector<RaycastResult> hits;
    std::vector<std::string> log;

    Image* AddImage(GameObject* g) { return g->AddComponent<Image>(); }
    std::vector<std::string> HitNames(Vec2 px) {
        EventSystem::RaycastAll(px, hits);
        std::vector<std::string> names;
        for (auto& h : hits)
            names.push_back(h.gameObject->name);
        return names;
    }
    Button* MakeButton(const char* name, Vec2 centre, Vec2 size, int* clicks) {
        GameObject* g = Box(name, nullptr, centre, size);
        AddImage(g);
        auto* b = g->AddComponent<Button>();
        b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(EventSystemFixture, RaycastReturnsTopMostFirstAcrossSiblingsChildrenAndCanvases) {
    GameObject* back = Box("back", nullptr, {540, 960}, {800, 800});
    AddImage(back);
    GameObject* child = Box("child", back, {400, 400}, {200, 200}); // inside `back`
    AddImage(child);
    GameObject* front = Box("front", nullptr, {540, 960}, {300, 300});
    AddImage(front);
    GameObject* noTarget = Box("noTarget", nullptr, {540, 960}, {300, 300});
    AddImage(noTarget)->raycastTarget = false;

    // A second canvas with a higher sorting order is above everything on the first.
    GameObject* popupCanvas = scene.CreateGameObject("Popup");
    popupCanvas->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* popup = Place("popup", popupCanvas, {0, 0}, {0, 0}, {540, 960}, {100, 100});
    AddImage(popup);

    EXPECT_EQ(HitNames(Px({540, 960})),
              (std::vector<std::string>{"popup", "front", "child", "back"}));
    // Away from the centre only the big panel is there.
    EXPECT_EQ(HitNames(Px({200, 600})), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(HitNames(Px({20, 20})).empty());

    // Sibling order decides, not creation order.
    front->transform().SetAsFirstSibling();
    EXPECT_EQ(HitNames(Px({540, 960})),
              (std::vector<std::string>{"popup", "child", "back", "front"}));

    popupCanvas->SetActive(false);
    child->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitNames(Px({540, 960})), (std::vector<std::string>{"back", "front"}));
}

TEST_F(EventSystemFixture, CanvasGroupsAndMasksLetRaycastsThrough) {
    GameObject* under = Box("under", nullptr, {540, 960}, {600, 600});
    AddImage(under);
    GameObject* panel = Box("panel", nullptr, {540, 960}, {600, 600});
    AddImage(panel);
    GameObject* inner = Box("inner", panel, {300, 300}, {100, 100});
    AddImage(inner);
    auto* group = panel->AddComponent<CanvasGroup>();

    EXPECT_EQ(HitNames(Px({540, 960})), (std::vector<std::string>{"inner", "panel", "under"}));
    group->alpha = 0; // invisible but still blocking, like a faded-out panel that is still on
    EXPECT_EQ(HitNames(Px({540, 960})).front(), "inner");
    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames(Px({540, 960})), (std::vector<std::string>{"under"}));

    // A nested group cannot turn ray casts back on, unless it ignores its parents.
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    EXPECT_EQ(HitNames(Px({540, 960})), (std::vector<std::string>{"under"}));
    innerGroup->ignoreParentGroups = true;
    EXPECT_EQ(HitNames(Px({540, 960})), (std::vector<std::string>{"inner", "under"}));

    // Children outside a mask's rectangle are not hit where they stick out.
    group->blocksRaycasts = true;
    GameObject* wide = Box("wide", panel, {300, 300}, {1000, 50});
    AddImage(wide);
    panel->AddComponent<RectMask2D>();
    EXPECT_EQ(HitNames(Px({540 + 400, 960})), std::vector<std::string>{});
    EXPECT_EQ(HitNames(Px({540 + 200, 960})), (std::vector<std::string>{"wide", "panel", "under"}));
}

TEST_F(EventSystemFixture, ClickNeedsDownAndUpOverTheSameButton) {
    int clicksA = 0, clicksB = 0;
    MakeButton("A", {300, 960}, {200, 200}, &clicksA);
    MakeButton("B", {800, 960}, {200, 200}, &clicksB);
    const Vec2 a = Px({300, 960}), b = Px({800, 960}), nowhere = Px({540, 300});

    struct Case {
        const char* what;
        std::vector<Vec2> path; // down at the first point, moves, up at the last
        int wantA, wantB;
    };
    const std::vector<Case> cases = {
        {"tap on A", {a, a}, 1, 0},
        {"small wobble stays a click", {a, a + Vec2{3, 2}, a}, 1, 0},
        {"down on A, up on B", {a, b}, 0, 0},
        {"down on A, out and back in", {a, nowhere, a}, 1, 0},
        {"down on empty space, up on A", {nowhere, a}, 0, 0},
        {"down on A, up on empty space", {a, nowhere}, 0, 0},
    };
    for (const Case& c : cases) {
        clicksA = clicksB = 0;
        input.At(input.nextFrame()).Down(0, c.path.front());
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            input.Wait(1).MoveTo(0, c.path[i]);
        input.Wait(1).Up(0, c.path.back());
        RunScript();
        EXPECT_EQ(clicksA, c.wantA) << c.what;
        EXPECT_EQ(clicksB, c.wantB) << c.what;
    }
}

TEST_F(EventSystemFixture, FingersAreTrackedApartAndOnlyOneSystemDelivers) {
    int clicksA = 0, clicksB = 0;
    MakeButton("A", {300, 960}, {200, 200}, &clicksA);
    MakeButton("B", {800, 960}, {200, 200}, &clicksB);
    const Vec2 a = Px({300, 960}), b = Px({800, 960});

    // Two fingers overlap in time; each press belongs to its own finger.
    input.At(input.nextFrame()).Down(0, a).Wait(1).Down(1, b).Wait(1).Up(0, a).Wait(1).Up(1, b);
    RunScript();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);

    // A finger that lifts over the other finger's button clicks nothing.
    input.At(input.nextFrame())
        .Down(0, a)
        .Down(1, b)
        .Wait(1)
        .MoveTo(0, b)
        .Wait(1)
        .Up(0, b)
        .Up(1, b);
    RunScript();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 2);

    scene.CreateGameObject("second")->AddComponent<EventSystem>();
    input.At(input.nextFrame()).Tap(0, a);
    RunScript();
    EXPECT_EQ(clicksA, 2);
}

TEST_F(EventSystemFixture, ButtonHonoursInteractableAndGroupsAndTintsItsStates) {
    int clicks = 0;
    Button* button = MakeButton("A", {540, 960}, {200, 200}, &clicks);
    auto* image = button->GetComponent<Image>();
    const Vec2 at = Px({540, 960});

    input.At(input.nextFrame()).Down(0, at);
    Frame();
    Frame(); // tints are applied in the late step
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    input.At(input.nextFrame()).Up(0, at);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->colors.normalColor); // the lifted finger left it

    button->interactable = false;
    input.At(input.nextFrame()).Tap(0, at);
    RunScript();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->colors.disabledColor);

    button->interactable = true;
    auto* group = canvasObj->AddComponent<CanvasGroup>();
    group->interactable = false;
    input.At(input.nextFrame()).Tap(0, at);
    RunScript();
    EXPECT_EQ(clicks, 1);
    // Still hit (it blocks what is below) even though it does nothing.
    EXPECT_TRUE(events->IsPointerOverGameObject());
    group->interactable = true;
    input.At(input.nextFrame()).Tap(0, at);
    RunScript();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemFixture, DragSequenceGoesToTheNearestDragHandler) {
    GameObject* list = Box("list", nullptr, {540, 960}, {800, 800});
    AddImage(list);
    auto* listRec = list->AddComponent<Recorder>(&log, "list");
    GameObject* item = Box("item", list, {400, 400}, {200, 200});
    AddImage(item);
    int clicks = 0;
    item->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });

    // Press on the item (a button, no drag handler): the list takes the drag; once it begins
    // the button is let go of and cannot click any more.
    const Vec2 start = Px({540, 960});
    input.At(input.nextFrame()).Drag(0, start, start + Vec2{0, 100}, 5);
    RunScript();
    EXPECT_EQ(log, (std::vector<std::string>{"list.begin", "list.drag", "list.end"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(listRec->dragged.y, 100);

    // Below the threshold it stays a press: no drag events, and the click happens.
    log.clear();
    input.At(input.nextFrame()).Drag(0, start, start + Vec2{0, 5}, 2);
    RunScript();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clicks, 1);

    // A handler on the pressed object itself gets down, drag and up in order.
    auto* itemRec = item->AddComponent<Recorder>(&log, "item");
    log.clear();
    input.At(input.nextFrame()).Drag(0, start, start + Vec2{50, 0}, 5);
    RunScript();
    EXPECT_EQ(log, (std::vector<std::string>{"item.down", "item.begin", "item.drag", "item.up",
                                             "item.end"}));
    EXPECT_FLOAT_EQ(itemRec->dragged.x, 50);
}

TEST_F(EventSystemFixture, PointerOverElementIsKnownToGameCodeInTheSameFrame) {
    AddImage(Box("panel", nullptr, {540, 960}, {200, 200}));

    // Reads the event system from an ordinary behaviour, as game code does.
    struct Probe : Component {
        std::vector<int> over;
        void Update() override {
            if (Input::touchCount() > 0)
                over.push_back(EventSystem::current()->IsPointerOverGameObject() ? 1 : 0);
        }
    };
    auto* probe = scene.CreateGameObject("probe")->AddComponent<Probe>();

    input.At(input.nextFrame()).Down(0, Px({540, 960})).Wait(1).MoveTo(0, Px({100, 100}));
    input.Wait(1).MoveTo(0, Px({540, 960})).Wait(1).Up(0, Px({540, 960}));
    RunScript();
    EXPECT_EQ(probe->over, (std::vector<int>{1, 0, 1, 1}));
    EXPECT_FALSE(events->IsPointerOverGameObject()); // nothing touches the screen now
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
}

TEST_F(EventSystemFixture, HeldFingerIsHitTestedAgainOnlyWhenItMovesOrLifts) {
    int clicks = 0;
    Button* b = MakeButton("b", {540, 960}, {200, 200}, &clicks);
    input.At(input.nextFrame()).Down(0, Px({540, 960}));
    RunScript();
    Frames(2); // held still
    // The button slides away under the still finger: the press keeps its target...
    RectTransform* rt = b->GetComponent<RectTransform>();
    rt->SetAnchoredPosition(rt->anchoredPosition() + Vec2{1000, 0});
    Frames(2);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // ...until the finger moves, and a lift sees what is under it then.
    input.At(input.nextFrame()).MoveTo(0, Px({544, 960}));
    RunScript();
    EXPECT_FALSE(events->IsPointerOverGameObject());
    input.At(input.nextFrame()).Up(0, Px({544, 960}));
    RunScript();
    EXPECT_EQ(clicks, 0);
}

} // namespace
