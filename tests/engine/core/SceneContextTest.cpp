/*
 * Checks that what belongs to a scene ends with it: singletons, interface instances, per-scene
 * data and event subscriptions. Components claim their slot in Awake, which has run by the time
 * AddComponent returns, and lookups such as Manager::instance() then find the claimant in the
 * current scene. Destroy takes effect at the end of the frame, so the tests step the scene once
 * before they expect an entry to be gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class Manager : public Component, public SceneSingleton<Manager> {
public:
    // Keeps the result, so that a test can see which claim was refused.
    void Awake() override { claimed = ClaimInstance(); }
    bool claimed = false;
};

// An interface owned by a calling folder, implemented by a system of another folder.
struct IScoreSink {
    virtual ~IScoreSink() = default;
    virtual void Add(int points) = 0;
};

class Scorer : public Component, public IScoreSink {
public:
    // The claim is made under the interface type, so a caller can find the scorer without knowing
    // its class.
    void Awake() override { ClaimSceneInstance<IScoreSink>(this, *this); }
    void Add(int points) override { total += points; }
    void OnPoints(int points) { total += points; }
    int total = 0;
};

// Plain data kept per scene; a scene that has not written to it reads the initial 0.
struct Counters {
    int spawned = 0;
};

TEST(SceneContextTest, FirstLiveClaimantWinsAndTheEntryDiesWithItsObject) {
    LogCapture log;
    {
        Scene scene;
        Manager* first = scene.CreateGameObject("A")->AddComponent<Manager>();
        Manager* second = scene.CreateGameObject("B")->AddComponent<Manager>();
        EXPECT_TRUE(first->claimed);
        EXPECT_FALSE(second->claimed);
        EXPECT_EQ(Manager::instance(), first);
        // The first claim logs nothing and the refused one logs a single error.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "Singleton Instance trying to be set multiple times"));

        scene.Destroy(&first->gameObject());
        EXPECT_EQ(Manager::instance(), first) << "destruction lands at the end of the frame";
        scene.Step(1.0f / 60.0f);
        // The refused second manager is still alive but does not move up into the free slot; that
        // takes a new claim.
        EXPECT_EQ(Manager::instance(), nullptr);

        Manager* third = scene.CreateGameObject("C")->AddComponent<Manager>();
        EXPECT_TRUE(third->claimed);
        EXPECT_EQ(Manager::instance(), third);
    }
    EXPECT_EQ(Manager::instance(), nullptr) << "nothing survives its scene";
    {
        Scene fresh;
        EXPECT_EQ(Manager::instance(), nullptr);
    }
}

TEST(SceneContextTest, InterfacesAndPerSceneDataBelongToOneScene) {
    {
        Scene scene;
        Scorer* s = scene.CreateGameObject("Scorer")->AddComponent<Scorer>();
        ASSERT_EQ(SceneInstance<IScoreSink>(), s);
        SceneInstance<IScoreSink>()->Add(5);
        EXPECT_EQ(s->total, 5);
        // Written through the current context and read back through the scene's own, which shows
        // that both are the same.
        CurrentContext()->Data<Counters>().spawned = 3;
        EXPECT_EQ(scene.Context().Data<Counters>().spawned, 3);
    }
    Scene next;
    EXPECT_EQ(SceneInstance<IScoreSink>(), nullptr);
    EXPECT_EQ(next.Context().Data<Counters>().spawned, 0);
}

TEST(SceneContextTest, MemberSubscriptionsOfSceneObjectsEndWithTheObject) {
    Event<int> points;
    Scene scene;
    Scorer* s = scene.CreateGameObject("Scorer")->AddComponent<Scorer>();
    // No unsubscribe call follows: the subscription is tied to the scorer and goes when its object
    // is destroyed.
    points.Subscribe(s, &Scorer::OnPoints);
    points.Raise(2);
    EXPECT_EQ(s->total, 2);
    scene.Destroy(&s->gameObject());
    scene.Step(1.0f / 60.0f);
    // From here on s points to a destroyed object, so only the event may be examined.
    EXPECT_FALSE(points.HasSubscribers());
    points.Raise(7); // would write into a freed object without the handle
    EXPECT_EQ(points.SubscriberCount(), 0u);
}

} // namespace
