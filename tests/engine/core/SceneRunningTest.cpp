#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

class Probe : public Component {
public:
    Probe(std::vector<std::string>& trace, std::string tag) : trace(trace), tag(std::move(tag)) {}
    std::vector<std::string>& trace;
    std::string tag;
    void Update() override { trace.push_back(tag + ".Update"); }
};

class Early : public Probe {
public:
    using Probe::Probe;
    int ExecutionOrder() const override { return -100; }
};

class SceneRunningTest : public ::testing::Test {
protected:
    std::vector<std::string> trace;
    Scene scene;

    void Frame() { scene.Step(1.0f / 60.0f); }
    std::vector<std::string> Updates() const { return trace; }
};

// Objects parked in pools or hidden far away must not cost anything per frame: after the
// frame they went inactive in, the frame passes no longer walk their components.
TEST_F(SceneRunningTest, HiddenObjectsLeaveTheFramePassesAndComeBackInTheirPlace) {
    constexpr int kObjects = 400;
    constexpr int kShown = 4;
    std::vector<GameObject*> objs;
    for (int i = 0; i < kObjects; ++i) {
        const std::string n = std::to_string(i);
        objs.push_back(scene.CreateGameObject(n));
        objs.back()->AddComponent<Probe>(trace, std::string("P").append(n));
    }
    Frame();
    EXPECT_EQ(scene.LiveCount(), static_cast<size_t>(kObjects));
    for (int i = kShown; i < kObjects; ++i)
        objs[static_cast<size_t>(i)]->SetActive(false);
    objs[1]->GetComponent<Probe>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(scene.LiveCount(), static_cast<size_t>(kShown - 1));

    trace.clear();
    objs[200]->SetActive(true);
    objs[1]->GetComponent<Probe>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"P0.Update", "P1.Update", "P2.Update",
                                                   "P3.Update", "P200.Update"}));
    EXPECT_EQ(scene.LiveCount(), static_cast<size_t>(kShown + 1));

    // Destroying a walked and a hidden object leaves nothing behind in the passes.
    scene.Destroy(objs[2]);
    scene.Destroy(objs[300]);
    Frame();
    EXPECT_EQ(scene.LiveCount(), static_cast<size_t>(kShown));
    trace.clear();
    Frame();
    EXPECT_EQ(Updates(),
              (std::vector<std::string>{"P0.Update", "P1.Update", "P3.Update", "P200.Update"}));
}

// A component that starts running during the Update pass is reached in that pass when it
// comes later in the order, and next frame when it comes earlier; toggling it several times
// in one frame still gives one Update.
TEST_F(SceneRunningTest, ComponentsStartingToRunDuringThePassLandWhereTheirOrderSays) {
    struct Driver : Probe {
        using Probe::Probe;
        std::function<void()> act;
        void Update() override {
            Probe::Update();
            if (act) std::exchange(act, nullptr)();
        }
    };
    struct Case {
        const char* name;
        bool targetEarlier; // the target runs before the driver in the order
        bool byObject;      // switched through its object rather than the component
        int toggles;        // off/on pairs before the final switch-on
        std::vector<std::string> updates;
    };
    const Case cases[] = {
        {"later component enabled", false, false, 0, {"D.Update", "T.Update"}},
        {"later object activated", false, true, 0, {"D.Update", "T.Update"}},
        {"later component toggled", false, false, 3, {"D.Update", "T.Update"}},
        {"later object toggled", false, true, 3, {"D.Update", "T.Update"}},
        {"earlier component enabled", true, false, 0, {"D.Update"}},
        {"earlier object activated", true, true, 0, {"D.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* driver = scene.CreateGameObject("host")->AddComponent<Driver>(trace, "D");
        GameObject* targetObj = scene.CreateGameObject("target");
        Probe* target = c.targetEarlier ? targetObj->AddComponent<Early>(trace, "T")
                                        : targetObj->AddComponent<Probe>(trace, "T");
        Frame(); // both started
        auto off = [&] {
            if (c.byObject)
                targetObj->SetActive(false);
            else
                target->SetEnabled(false);
        };
        auto on = [&] {
            if (c.byObject)
                targetObj->SetActive(true);
            else
                target->SetEnabled(true);
        };
        off();
        Frame(); // gone from the passes
        driver->act = [&] {
            for (int i = 0; i < c.toggles; ++i) {
                on();
                off();
            }
            on();
        };
        trace.clear();
        Frame();
        EXPECT_EQ(Updates(), c.updates);
        trace.clear();
        Frame();
        EXPECT_EQ(Updates().size(), 2u) << "one Update each next frame";
        scene.Destroy(&driver->gameObject());
        scene.Destroy(targetObj);
    }
}

// A component first switched on while the starts run, or later in the frame, still gets its
// Start before its first Update: in the same walk when it comes later in the order than the
// one that switched it on, else at the start of the next frame.
TEST_F(SceneRunningTest, ComponentsSwitchedOnLateStartBeforeTheirFirstUpdate) {
    struct Ordered : Probe {
        Ordered(std::vector<std::string>& trace, std::string tag, int order)
            : Probe(trace, std::move(tag)), order(order) {}
        int order;
        std::function<void()> onStart, onUpdate;
        int ExecutionOrder() const override { return order; }
        void Start() override {
            trace.push_back(tag + ".Start");
            if (onStart) onStart();
        }
        void Update() override {
            Probe::Update();
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    using Trace = std::vector<std::string>;
    struct Case {
        const char* name;
        int targetOrder; // the driver's is 0
        bool fromStart;  // switched on by the driver's Start, else by its Update
        Trace first, second;
    };
    // clang-format off
    const Case cases[] = {
        {"later, from Start", 100, true, {"D.Start", "T.Start", "D.Update", "T.Update"},
         {"D.Update", "T.Update"}},
        {"earlier, from Start", -100, true, {"D.Start", "D.Update"},
         {"T.Start", "T.Update", "D.Update"}},
        {"later, from Update", 100, false, {"D.Start", "D.Update"},
         {"T.Start", "D.Update", "T.Update"}},
        {"earlier, from Update", -100, false, {"D.Start", "D.Update"},
         {"T.Start", "T.Update", "D.Update"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame(); // nothing left to start from the case before
        auto* target =
            scene.CreateGameObject("target")->AddComponent<Ordered>(trace, "T", c.targetOrder);
        target->SetEnabled(false);
        auto* driver = scene.CreateGameObject("host")->AddComponent<Ordered>(trace, "D", 0);
        (c.fromStart ? driver->onStart : driver->onUpdate) = [target] { target->SetEnabled(true); };
        trace.clear();
        Frame();
        EXPECT_EQ(trace, c.first);
        trace.clear();
        Frame();
        EXPECT_EQ(trace, c.second);
        scene.Destroy(&driver->gameObject());
        scene.Destroy(&target->gameObject());
    }
}

} // namespace
