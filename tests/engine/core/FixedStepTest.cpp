// The scene's fixed step: 0.02 s of scaled game time a step, at most five a frame. A frame
// that owes more drops the surplus instead of carrying it, so one long stall (a load, a
// breakpoint) costs five steps once, not a burst of catch-up steps over the next frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class StepCounter : public Component {
public:
    int steps = 0;
    bool sawFixedDelta = true;
    void FixedUpdate() override {
        ++steps;
        sawFixedDelta =
            sawFixedDelta && Time::inFixedTimeStep() && Time::deltaTime() == Time::fixedDeltaTime();
    }
};

class CountingSystem : public SceneSystem {
public:
    int steps = 0;
    void OnFixedStep() override { ++steps; }
};

TEST(FixedStepTest, AtMostFiveStepsAFrameAndASurplusIsDroppedNotCarried) {
    struct Case {
        const char* name;
        float timeScale;
        std::vector<float> frames;
        std::vector<int> stepsPerFrame;
    };
    const Case cases[] = {
        {"one step per 0.02 s frame", 1, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {"short frames add up", 1, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {"five steps fit in one frame", 1, {0.1f, 0.01f, 0.01f}, {5, 0, 1}},
        {"the remainder of an uncapped frame is kept", 1, {0.11f, 0.01f}, {5, 1}},
        {"the surplus of a capped frame is dropped", 1, {0.13f, 0.01f, 0.01f}, {5, 0, 1}},
        {"a one-second stall costs five steps once", 1, {1.0f, 0.02f, 0.02f}, {5, 1, 1}},
        {"scaled time", 0.5f, {0.04f, 0.02f, 0.02f}, {1, 0, 1}},
        {"paused time", 0, {0.5f, 0.5f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Time::SetTimeScale(c.timeScale);
        auto* counter = scene.CreateGameObject("c")->AddComponent<StepCounter>();
        CountingSystem system;
        scene.AddSystem(&system);
        scene.Step(0); // Start runs; no time has passed
        std::vector<int> seen, seenBySystem;
        for (float dt : c.frames) {
            const int before = counter->steps, beforeSystem = system.steps;
            scene.Step(dt);
            seen.push_back(counter->steps - before);
            seenBySystem.push_back(system.steps - beforeSystem);
        }
        EXPECT_EQ(seen, c.stepsPerFrame);
        EXPECT_EQ(seenBySystem, c.stepsPerFrame) << "scene systems step with the components";
        EXPECT_TRUE(counter->sawFixedDelta) << "a fixed step sees the fixed delta";
        scene.RemoveSystem(&system);
        Time::SetTimeScale(1);
    }
}

} // namespace
