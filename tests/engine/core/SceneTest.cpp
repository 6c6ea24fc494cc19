/*
 * Tests the scene runtime by recording what happens and comparing it with an expected sequence.
 * Probe components append a tagged line for each lifecycle hook through a global trace pointer,
 * and Runner keeps its own list of steps for coroutines and delayed calls. Tests build a small
 * object tree, advance it with Step, which stands for one frame, then check the order and number
 * of recorded entries. Nothing moves between steps, so timing checks come down to how many steps
 * were made and how long each was. The remaining tests cover events, the reset of static state,
 * teardown order and the log switch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Where the probes write. It is borrowed from the running test, which must point it at a live
// vector and set it back to null before that vector goes.
std::vector<std::string>* g_trace = nullptr;

// With no trace installed the line is dropped, so probes may still run their hooks after a test
// has let go of its vector.
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Each hook adds one "tag.Hook" entry, so a trace shows both which component ran and in what
// order, even across several objects.
class Probe : public Component {
public:
    explicit Probe(std::string tag = "P") : tag(std::move(tag)) {}
    std::string tag;
    void Awake() override { Trace(tag + ".Awake"); }
    void OnEnable() override { Trace(tag + ".OnEnable"); }
    void OnDisable() override { Trace(tag + ".OnDisable"); }
    void Start() override { Trace(tag + ".Start"); }
    void Update() override { Trace(tag + ".Update"); }
    void LateUpdate() override { Trace(tag + ".LateUpdate"); }
    void FixedUpdate() override { Trace(tag + ".FixedUpdate"); }
    void OnDestroy() override { Trace(tag + ".OnDestroy"); }
};

// Runs ahead of plain probes in a pass, because a lower execution order goes first.
class Early : public Probe {
public:
    using Probe::Probe;
    int ExecutionOrder() const override { return -100; }
};

// Points the trace at its own vector for the length of one test. TearDown runs before the members
// are destroyed, so hooks fired by the scene's destructor find a null pointer and record nothing.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
    Scene scene;

    void Frame() { scene.Step(1.0f / 60.0f); }
    // Keeps the entries ending in the suffix, in their recorded order. Pass the suffix with its
    // dot: ".Update" matches "A.Update" but not "A.LateUpdate" or "A.FixedUpdate", which a bare
    // "Update" would also catch.
    std::vector<std::string> Only(const std::string& suffix) const {
        std::vector<std::string> out;
        for (auto& t : trace)
            if (t.size() >= suffix.size() &&
                t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(t);
        return out;
    }
};

TEST_F(SceneFixture, LifecycleOrderWithinOneObjectAndOneFrame) {
    GameObject* go = scene.CreateGameObject("a");
    go->AddComponent<Probe>("A");
    // Awake and OnEnable have already run inside AddComponent, before any frame; Start waits for
    // the first step.
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    trace.clear();
    // 0.02 s is exactly one fixed step at 50 per second, so FixedUpdate shows up once in this
    // frame. A 1/60 s frame is shorter than a fixed step and would not do for this check.
    scene.Step(0.02f);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

// The two kinds are created alternately so that neither rule alone gives the expected order: E1
// and E2 must overtake P1, yet within each pair the one created first stays first.
TEST_F(SceneFixture, ExecutionOrderThenRegistrationOrder) {
    scene.CreateGameObject("1")->AddComponent<Probe>("P1");
    scene.CreateGameObject("2")->AddComponent<Early>("E1");
    scene.CreateGameObject("3")->AddComponent<Probe>("P2");
    scene.CreateGameObject("4")->AddComponent<Early>("E2");
    Frame();
    EXPECT_EQ(Only(".Update"),
              (std::vector<std::string>{"E1.Update", "E2.Update", "P1.Update", "P2.Update"}));
}

TEST_F(SceneFixture, InactiveObjectAwakesOnlyWhenFirstActivated) {
    GameObject* go = scene.CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Probe>("A");
    EXPECT_TRUE(trace.empty());
    // A whole frame passes while the object is inactive, to show that stepping the scene does not
    // wake it either.
    Frame();
    EXPECT_TRUE(trace.empty());
    go->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    // Of the two activations only the first awakes the component: one Awake, two OnEnable, and one
    // OnDisable from the switch-off between them.
    EXPECT_EQ(Only(".Awake").size(), 1u);
    EXPECT_EQ(Only(".OnEnable").size(), 2u);
    EXPECT_EQ(Only(".OnDisable").size(), 1u);
}

TEST_F(SceneFixture, ParentDeactivationReachesChildren) {
    GameObject* parent = scene.CreateGameObject("p");
    GameObject* child = scene.CreateGameObject("c", parent);
    child->AddComponent<Probe>("C");
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent. That is what lets it come back by itself
    // when the parent is switched on again, with no call on the child.
    EXPECT_TRUE(child->activeSelf());
    Frame();
    EXPECT_TRUE(Only(".Update").empty());
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(Only(".Update").size(), 1u);
}

TEST_F(SceneFixture, DestroyIsDeferredToEndOfFrame) {
    GameObject* go = scene.CreateGameObject("a");
    go->AddComponent<Probe>("A");
    Ref<GameObject> ref(go);
    Frame();
    trace.clear();
    scene.Destroy(go);
    // Between Destroy and the end of the frame the object is in a halfway state: handles to it
    // still work, but Find no longer returns it.
    EXPECT_TRUE(ref.alive());
    EXPECT_EQ(scene.Find("a"), nullptr);
    Frame();
    EXPECT_FALSE(ref.alive());
    // No Update entry appears: an object marked for destruction is already left out of the passes
    // of the frame it dies in.
    EXPECT_EQ(trace, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(SceneFixture, DestroyTakesDescendantsAndDisabledComponentsSkipUpdate) {
    GameObject* parent = scene.CreateGameObject("p");
    GameObject* child = scene.CreateGameObject("c", parent);
    auto* probe = child->AddComponent<Probe>("C");
    Ref<Probe> ref(probe);
    // Disabled before the first frame, so the component has been awakened but not started. It must
    // skip both Start and Update, and still get OnDestroy when its parent is destroyed.
    probe->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Only(".Update").empty());
    EXPECT_TRUE(Only(".Start").empty());
    scene.Destroy(parent);
    Frame();
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(Only(".OnDestroy").size(), 1u);
    EXPECT_TRUE(Only(".OnDisable").size() == 1u); // from SetEnabled(false) only
}

TEST_F(SceneFixture, LoadingDefersCreationStepsToEndOfLoadInSceneOrder) {
    // Between BeginLoad and EndLoad objects and components are built without running any hook, so
    // the trace must stay empty until EndLoad.
    scene.BeginLoad();
    GameObject* a = scene.CreateGameObject("a");
    a->AddComponent<Probe>("A");
    GameObject* b = scene.CreateGameObject("b", a);
    b->AddComponent<Probe>("B");
    scene.CreateGameObject("c")->AddComponent<Probe>("C");
    EXPECT_TRUE(trace.empty());
    scene.EndLoad();
    // The walk goes down the tree, with each component getting Awake and OnEnable together before
    // the next one is touched; it does not do all the Awakes first.
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
                                               "C.Awake", "C.OnEnable"}));
}

// A second load into a scene that is already running: new children of active objects and
// components added to active objects wake at the end of the load too.
TEST_F(SceneFixture, LoadingUnderAlreadyActiveObjectsWakesTheNewParts) {
    GameObject* a = scene.CreateGameObject("a");
    a->AddComponent<Probe>("A");
    trace.clear();
    scene.BeginLoad();
    GameObject* child = scene.CreateGameObject("child", a);
    child->AddComponent<Probe>("Child");
    GameObject* grandchild = scene.CreateGameObject("grandchild", child);
    grandchild->AddComponent<Probe>("Grand");
    // Added after the child and grandchild, yet it wakes before them: EndLoad follows the tree, an
    // object's own components first and then its children, not the order of creation.
    a->AddComponent<Probe>("A2");
    GameObject* hidden = scene.CreateGameObject("hidden", a);
    hidden->SetActive(false);
    hidden->AddComponent<Probe>("Hidden");
    EXPECT_TRUE(trace.empty());
    scene.EndLoad();
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeInHierarchy());
    EXPECT_FALSE(hidden->activeInHierarchy());
    // A itself is missing because it woke before the load and must not be woken twice; Hidden is
    // missing because its object was switched off during the load.
    EXPECT_EQ(trace, (std::vector<std::string>{"A2.Awake", "A2.OnEnable", "Child.Awake",
                                               "Child.OnEnable", "Grand.Awake", "Grand.OnEnable"}));
}

TEST_F(SceneFixture, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without this latch a new object would be spawned every frame, and the counts of one
            // Start and one Update below would not hold.
            if (done) return;
            done = true;
            gameObject().scene().CreateGameObject("late")->AddComponent<Probe>("L");
        }
    };
    scene.CreateGameObject("s")->AddComponent<Spawner>();
    Frame();
    // The new probe wakes at once, in the middle of the Update pass, but gets no Update in that
    // frame because its Start has not run yet.
    EXPECT_EQ(trace, (std::vector<std::string>{"L.Awake", "L.OnEnable"}));
    trace.clear();
    Frame();
    EXPECT_EQ(Only(".Start").size(), 1u);
    EXPECT_EQ(Only(".Update").size(), 1u);
}

TEST_F(SceneFixture, FixedStepRunsAtFiftyHertzOfGameTime) {
    scene.CreateGameObject("a")->AddComponent<Probe>("A");
    for (int i = 0; i < 60; ++i)
        Frame(); // one second
    int fixed = static_cast<int>(Only(".FixedUpdate").size());
    // Sixty frames of 1/60 s make one second, so about 50 steps are due. The margin of one either
    // way allows for rounding in the summed float times.
    EXPECT_GE(fixed, 49);
    EXPECT_LE(fixed, 51);
}

TEST_F(SceneFixture, TemplatesBuildFreshTreesAndAwakeOnlyWhenComplete) {
    struct NeedsChild : Component {
        bool sawChild = false;
        // True only if the tail is already there. The component is added before the tail is
        // created, so an Awake run straight from AddComponent would see no children and leave this
        // false.
        void Awake() override { sawChild = transform().childCount() == 1; }
    };
    // The builder runs anew for every copy, so a and b share no objects. The root takes its name
    // from the template, as the last check shows.
    auto tpl = MakeTemplate("fish", [](GameObject& root) {
        root.AddComponent<NeedsChild>();
        root.scene().CreateGameObject("tail", &root);
        root.transform().SetLocalPosition({1, 2, 0});
    });
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    GameObject* a = scene.Instantiate(*tpl, parent);
    // Given a position, the copy is placed there in the world and the (1, 2, 0) set by the builder
    // is replaced. The copy under a parent keeps it as a local offset: (10, 0, 0) + (1, 2, 0) =
    // (11, 2, 0).
    GameObject* b = scene.Instantiate(*tpl, Vec3{5, 5, 0});
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->GetComponent<NeedsChild>()->sawChild);
    EXPECT_EQ(a->transform().position(), (Vec3{11, 2, 0})); // local placement kept
    EXPECT_EQ(b->transform().position(), (Vec3{5, 5, 0}));
    EXPECT_EQ(a->name, "fish");
}

TEST_F(SceneFixture, AnInactiveCopyWaitsForItsFirstActivationToAwake) {
    auto tpl = MakeTemplate("fish", [](GameObject& root) {
        root.AddComponent<Probe>("F");
        root.scene().CreateGameObject("tail", &root)->AddComponent<Probe>("T");
    });
    GameObject* fish = scene.InstantiateInactive(*tpl);
    Frame();
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(fish->activeSelf());
    EXPECT_EQ(fish->transform().childCount(), 1) << "the whole tree is built";
    EXPECT_EQ(fish->parent(), nullptr);
    fish->SetActive(true);
    // One activation of the root wakes the whole copy, root before tail, just as for a tree that
    // was built active.
    EXPECT_EQ(trace, (std::vector<std::string>{"F.Awake", "F.OnEnable", "T.Awake", "T.OnEnable"}));
}

TEST_F(SceneFixture, TransformWorldAndLocalRoundTrip) {
    GameObject* p = scene.CreateGameObject("p");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = scene.CreateGameObject("c", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then move: (1, 0, 0) doubles to (2, 0, 0), a quarter turn makes it (0,
    // 2, 0), and the parent's position brings it to (10, 2, 0).
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Setting a world position has to undo the parent's placement: the offset (-10, 0, 0) turned
    // back is (0, 10, 0), halved to a local (0, 5, 0).
    c->transform().SetPosition({0, 0, 0});
    Vec3 back = c->transform().position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // Re-parenting keeps the world placement by default.
    c->transform().SetPosition({3, 4, 0});
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().x, 3, 1e-4);
    EXPECT_NEAR(c->transform().position().y, 4, 1e-4);
    // The local scale was 1 under a parent of scale 2; with no parent the child must carry the 2
    // itself to look the same.
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-4);
}

// ---- coroutines and delayed calls ----

class Runner : public Component {
public:
    std::vector<std::string> steps;
    Runner() {
        // The name is what Invoke looks up; the callback captures this, so it is usable only while
        // the component lives. Stamping the frame count shows when a call fired.
        RegisterInvokable(
            "Ping", [this] { steps.push_back("ping@" + std::to_string(Time::frameCount())); });
    }
    // Passes through one wait of each kind, by frame and by time, leaving a step after each so a
    // test can tell how far it got.
    Coroutine Counting() {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("f" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(0.5f);
        steps.push_back("after-wait");
    }
    Coroutine Inner() {
        steps.push_back("inner-begin");
        co_await NextFrame();
        steps.push_back("inner-end");
    }
    Coroutine Outer() {
        steps.push_back("outer-begin");
        co_await Inner();
        steps.push_back("outer-end");
    }
    Coroutine EndOfFrame() {
        co_await WaitForEndOfFrame();
        steps.push_back("eof");
    }
    // Has no wait, so it finishes during the StartCoroutine call itself.
    Coroutine Done() { co_return; }
    Coroutine EveryEndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame();
            steps.push_back("eof@" + std::to_string(Time::frameCount()));
        }
    }
    // Starts another coroutine while the end-of-frame waits are being answered, the case where the
    // newcomer could wrongly be answered in the same pass.
    Coroutine StartsAtEndOfFrame() {
        co_await WaitForEndOfFrame();
        StartCoroutine(EveryEndOfFrame());
    }
    // Marks the LateUpdate pass in the step list, so end-of-frame work can be placed relative to
    // it.
    void LateUpdate() override { steps.push_back("late"); }
};

class CoroutineFixture : public ::testing::Test {
protected:
    Scene scene;
    // Uses scene, so it must stay declared after it: members are initialized in order of
    // declaration.
    Runner* r = scene.CreateGameObject("r")->AddComponent<Runner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(0.1f);
    }
    // Removes the per-frame marks for tests that look only at coroutine steps or call counts.
    void DropLate() { std::erase(r->steps, std::string("late")); }
};

TEST_F(CoroutineFixture, RunsToFirstWaitAtOnceThenOncePerFrame) {
    r->StartCoroutine(r->Counting());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
    Frames(1);
    DropLate();
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "f1"}));
    Frames(4); // 0.4 s: not yet
    DropLate();
    EXPECT_EQ(r->steps.size(), 2u);
    // Brings the wait to about 0.6 s, clear of the 0.5 s limit, so rounding in the summed frame
    // times cannot decide the result.
    Frames(2);
    DropLate();
    EXPECT_EQ(r->steps.back(), "after-wait");
}

TEST_F(CoroutineFixture, AwaitedCoroutineRunsBeforeTheRestOfItsCaller) {
    r->StartCoroutine(r->Outer());
    // The first steps of both coroutines run inside StartCoroutine, without a frame. The check
    // leaves open in which of these two frames the caller resumes.
    Frames(2);
    DropLate();
    EXPECT_EQ(r->steps,
              (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST_F(CoroutineFixture, EndOfFrameWaitResumesAfterLateUpdate) {
    Frames(1);
    r->steps.clear();
    r->StartCoroutine(r->EndOfFrame());
    Frames(1);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"late", "eof"}));
}

// One started while the end-of-frame waits are answered has its own answered a frame later,
// whether its entry is appended or takes the place of a finished one further down the list.
TEST(CoroutineListTest, StartedAtEndOfFrameWaitsForTheNextEndWhereverItsEntryLands) {
    for (bool reuse : {false, true}) {
        SCOPED_TRACE(reuse ? "in a finished entry" : "appended");
        Scene scene;
        Runner* r = scene.CreateGameObject("r")->AddComponent<Runner>();
        r->StartCoroutine(r->StartsAtEndOfFrame());
        if (reuse) r->StartCoroutine(r->Done()); // leaves a finished entry after the starter
        for (int i = 0; i < 3; ++i)
            scene.Step(0.1f);
        std::erase(r->steps, std::string("late"));
        // Frame 1 resumes the starter, and the new coroutine waits from there, so its first answer
        // comes at frame 2; an "eof@1" would mean it was answered in the pass that started it.
        // Both rounds expect the same numbers, so the frame count has to begin again with each
        // scene.
        EXPECT_EQ(r->steps, (std::vector<std::string>{"eof@2", "eof@3"}));
    }
}

TEST_F(CoroutineFixture, StoppedByStopAndByDeactivation) {
    CoroutineId id = r->StartCoroutine(r->Counting());
    r->StopCoroutine(id);
    Frames(10);
    DropLate();
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
    r->steps.clear();
    r->StartCoroutine(r->Counting());
    // Switching off ends the coroutine for good; switching on again straight away must not resume
    // it.
    r->gameObject().SetActive(false);
    r->gameObject().SetActive(true);
    Frames(10);
    DropLate();
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
    // Both the stopped and the deactivated coroutine must have given their frames back to the
    // pool, not merely been skipped.
    EXPECT_EQ(CoroutineFramePool::BlocksInUse(), 0u);
}

TEST_F(CoroutineFixture, FramesAreRecycled) {
    for (int i = 0; i < 5; ++i) {
        r->StartCoroutine(r->Counting());
        // Eight steps are 0.8 s, enough for the one-frame wait and the 0.5 s wait, so each
        // coroutine ends before the next begins.
        Frames(8);
    }
    // Taken after the warm-up rounds, when the pool has had the chance to allocate what it needs;
    // the twenty rounds after it must live on recycled frames alone.
    size_t heap = CoroutineFramePool::HeapAllocations();
    for (int i = 0; i < 20; ++i) {
        r->StartCoroutine(r->Counting());
        Frames(8);
    }
    EXPECT_EQ(CoroutineFramePool::HeapAllocations(), heap);
}

TEST_F(CoroutineFixture, InvokeByNameAndRepeating) {
    r->Invoke("Ping", 0.25f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    // 0.2 s have passed and the call is due at 0.25 s, so it is still pending; the next step
    // reaches 0.3 s and fires it.
    Frames(2);
    EXPECT_TRUE(r->IsInvoking());
    Frames(1);
    EXPECT_FALSE(r->IsInvoking("Ping"));
    DropLate();
    ASSERT_EQ(r->steps.size(), 1u);
    r->steps.clear();
    r->InvokeRepeating("Ping", 0.1f, 0.2f);
    Frames(5);
    DropLate();
    EXPECT_EQ(r->steps.size(), 3u); // at 0.1, 0.3, 0.5
    r->CancelInvoke("Ping");
    Frames(5);
    DropLate();
    EXPECT_EQ(r->steps.size(), 3u);
}

TEST_F(CoroutineFixture, UnknownInvokeNameWarns) {
    LogCapture log;
    r->Invoke("Nope", 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope"));
    EXPECT_FALSE(r->IsInvoking());
}

// ---- events ----

TEST(EventTest, SubscriptionOrderAndSafeRemovalDuringRaise) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the subscription it will name, because the first handler captures it by
    // reference and reads it only when the event is raised.
    Event<int>::Handle second = 0;
    ev.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        ev.Unsubscribe(second); // removes a later one
        ev.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); }); // next raise
    });
    second = ev.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    ev.Raise(1);
    // The handler removed during the raise is skipped although its turn had not come, and the one
    // added during the raise is not called yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
    calls.clear();
    // The first handler unsubscribes the same handle again here, so removing a handler that is
    // already gone has to be harmless.
    ev.Raise(2);
    EXPECT_EQ(calls[0], "a2");
    EXPECT_EQ(calls[1], "c2");
    EXPECT_EQ(calls[2], "late2");
}

TEST(EventTest, OwnerKeyRemovesAllOfOnesSubscriptions) {
    Event<> ev;
    int n = 0;
    int owner = 0;
    ev.Subscribe([&] { ++n; }, &owner);
    ev.Subscribe([&] { ++n; }, &owner);
    ev.Subscribe([&] { n += 10; });
    // The key is just the address passed to Subscribe. Both handlers carrying it go, while the one
    // without an owner stays and adds 10; had the others survived, n would be 12.
    ev.UnsubscribeOwner(&owner);
    ev.Raise();
    EXPECT_EQ(n, 10);
}

TEST(StaticResetTest, SceneTeardownResetsRegisteredState) {
    static int counter = 0;
    // Being static, it registers the callback once per process, even if the test is repeated.
    static const bool reg = StaticReset::Register([] { counter = 0; });
    (void)reg;
    {
        Scene scene;
        counter = 5;
    }
    EXPECT_EQ(counter, 0);
}

// Records, on its way out, how many children its object still lists and whether its parent
// still lists it.
class TreeProbe : public Probe {
public:
    using Probe::Probe;
    // Replaces the plain probe's entry with one that carries the tree state at that moment. A root
    // has no parent to look in, so its entry ends after the child count.
    void OnDestroy() override {
        const Transform& t = transform();
        std::string seen = tag + ".OnDestroy kids=" + std::to_string(t.childCount());
        if (t.parent()) {
            const auto& sib = t.parent()->children();
            seen += std::find(sib.begin(), sib.end(), &t) != sib.end() ? " listed" : " unlisted";
        }
        Trace(seen);
    }
};

// The scene going takes its objects depth first, children before their parent, each parent
// finding its children gone; later roots still go after the earlier ones' trees.
TEST(SceneTeardownTest, ObjectsGoChildrenFirstAndParentsSeeThemGone) {
    std::vector<std::string> trace;
    // There is no fixture here, so the pointer is set by hand. The vector is declared outside the
    // scene's block because the scene's destructor still writes to it.
    g_trace = &trace;
    {
        Scene scene;
        GameObject* a = scene.CreateGameObject("a");
        a->AddComponent<TreeProbe>("A");
        for (const char* tag : {"A1", "A2"})
            scene.CreateGameObject(tag, a)->AddComponent<TreeProbe>(tag);
        GameObject* b = scene.CreateGameObject("b");
        b->AddComponent<TreeProbe>("B");
        scene.CreateGameObject("b1", b)->AddComponent<TreeProbe>("B1");
        scene.Step(1.0f / 60.0f);
        trace.clear();
    }
    g_trace = nullptr;
    std::vector<std::string> destroyed;
    for (const auto& t : trace)
        if (t.find(".OnDestroy") != std::string::npos) destroyed.push_back(t);
    // Children are still listed by their parent while their own OnDestroy runs, and are off the
    // list by the time the parent's runs, hence kids=0 for A and B.
    EXPECT_EQ(destroyed,
              (std::vector<std::string>{"A1.OnDestroy kids=0 listed", "A2.OnDestroy kids=0 listed",
                                        "A.OnDestroy kids=0", "B1.OnDestroy kids=0 listed",
                                        "B.OnDestroy kids=0"}));
}

TEST(LogTest, GlobalSwitchSilencesEverything) {
    LogCapture log;
    Log::SetEnabled(false);
    Log::Info("hidden");
    // The switch is global to the process; leaving it off would silence the log for tests that run
    // later.
    Log::SetEnabled(true);
    Log::Warning("shown");
    EXPECT_FALSE(log.Contains("hidden"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "shown"));
}

} // namespace
