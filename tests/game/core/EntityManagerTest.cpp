#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"

using namespace core_test;
using game::EntityManager;
using game::GameController;
using game::GameStates;

namespace {

class EntityPassTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        manager = scene.CreateGameObject("EntityManager")->AddComponent<EntityManager>();
    }
    void Play() { GameController::SetCurrentState(GameStates::Game); }
    std::vector<std::string> Updates() const {
        std::vector<std::string> out;
        for (const auto& t : trace)
            if (t.ends_with(".Update")) out.push_back(t);
        return out;
    }
    EntityManager* manager = nullptr;
};

TEST_F(EntityPassTest, RunsOnlyInGame) {
    struct Case {
        GameStates state;
        int updates;
    };
    const Case cases[] = {{GameStates::Menu, 0},
                          {GameStates::Game, 1},
                          {GameStates::Pause, 0},
                          {GameStates::EOR, 0},
                          {GameStates::FTUEPanel, 0}};
    TraceEntity* a = MakeEntity("A");
    TraceEntity* b = MakeEntity("B");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::ToString(c.state)));
        GameController::SetCurrentState(c.state);
        int beforeA = a->updates, beforeB = b->updates;
        Frame();
        EXPECT_EQ(a->updates - beforeA, c.updates);
        EXPECT_EQ(b->updates - beforeB, c.updates);
    }
}

TEST_F(EntityPassTest, FirstFrameInGameRunsEveryActiveEntityOnceWithTheFrameDelta) {
    TraceEntity* a = MakeEntity("A");
    TraceEntity* b = MakeEntity("B");
    Frames(3); // Menu: frozen
    EXPECT_TRUE(Updates().empty());
    Play();
    Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"A.Update", "B.Update"}));
    EXPECT_FLOAT_EQ(a->lastDt, kDt);
    EXPECT_FLOAT_EQ(b->lastDt, kDt);
}

TEST_F(EntityPassTest, OrderIsFirstActivationNotCreation) {
    // B is created first but stays inactive until after A has been activated.
    TraceEntity* b = MakeEntity("B", {}, false);
    MakeEntity("A");
    b->gameObject().SetActive(true);
    MakeEntity("C");
    Play();
    Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"A.Update", "B.Update", "C.Update"}));
    EXPECT_EQ(EntityManager::count(), 3);
}

TEST_F(EntityPassTest, InactiveAndDisabledEntitiesKeepTheirPlaceButAreSkipped) {
    MakeEntity("A");
    TraceEntity* b = MakeEntity("B");
    TraceEntity* c = MakeEntity("C");
    b->gameObject().SetActive(false); // back in a pool
    c->SetEnabled(false);
    Play();
    Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"A.Update"}));
    EXPECT_EQ(EntityManager::count(), 3);

    trace.clear();
    b->gameObject().SetActive(true); // out of the pool again: same place, no new entry
    c->SetEnabled(true);
    Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"A.Update", "B.Update", "C.Update"}));
    EXPECT_EQ(EntityManager::count(), 3);
}

TEST_F(EntityPassTest, ChangesDuringThePassLandInThatPass) {
    TraceEntity* a = MakeEntity("A");
    TraceEntity* b = MakeEntity("B");
    TraceEntity* c = MakeEntity("C");
    // A sends C back to its pool and spawns D; B is before C and unaffected.
    a->onUpdate = [&] {
        c->gameObject().SetActive(false);
        MakeEntity("D");
    };
    (void)b;
    Play();
    Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"A.Update", "B.Update", "D.Update"}));
}

// Entities parked in pools or in kits left far behind stay registered, but the pass walks
// only the running ones, so its cost does not grow with everything ever spawned.
TEST_F(EntityPassTest, ParkedEntitiesAreNotWalkedAndReturnInTheirPlace) {
    constexpr int kEntities = 300;
    std::vector<TraceEntity*> ents;
    for (int i = 0; i < kEntities; ++i)
        ents.push_back(MakeEntity(std::to_string(i)));
    for (int i = 3; i < kEntities; ++i)
        ents[static_cast<size_t>(i)]->gameObject().SetActive(false);
    Play();
    Frame();
    EXPECT_EQ(EntityManager::runningCount(), 3);
    EXPECT_EQ(EntityManager::count(), kEntities);

    // One comes back and is switched off and on again within the frame: one update, in
    // registration order, and a single entry in the pass.
    trace.clear();
    ents[1]->onUpdate = [&] {
        for (int i = 0; i < 3; ++i) {
            ents[150]->gameObject().SetActive(true);
            ents[150]->gameObject().SetActive(false);
        }
        ents[150]->gameObject().SetActive(true);
    };
    Frame();
    EXPECT_EQ(Updates(),
              (std::vector<std::string>{"0.Update", "1.Update", "2.Update", "150.Update"}));
    EXPECT_EQ(EntityManager::runningCount(), 4);

    scene.Destroy(&ents[150]->gameObject());
    scene.Destroy(&ents[200]->gameObject());
    Frame();
    EXPECT_EQ(EntityManager::runningCount(), 3);
    trace.clear();
    Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"0.Update", "1.Update", "2.Update"}));
}

TEST_F(EntityPassTest, ResetRestartsEveryLiveEntityAtItsStartPositionActiveOrNot) {
    TraceEntity* a = MakeEntity("A", {1, 2, 0});
    TraceEntity* b = MakeEntity("B", {-5, 3, 1});
    TraceEntity* gone = MakeEntity("Gone", {9, 9, 0});
    EXPECT_EQ(a->startPos, (engine::Vec3{1, 2, 0}));

    a->transform().SetPosition({40, 40, 0});
    b->transform().SetPosition({7, 7, 7});
    b->gameObject().SetActive(false);
    scene.Destroy(&gone->gameObject());
    Frame();
    EXPECT_EQ(EntityManager::count(), 2);

    trace.clear();
    EntityManager::ResetAllEntities();
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Restart", "B.Restart"}));
    EXPECT_EQ(a->transform().position(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(b->transform().position(), (engine::Vec3{-5, 3, 1}));
    EXPECT_FALSE(b->gameObject().activeSelf()); // restarting does not activate
}

TEST_F(EntityPassTest, StartPositionIsWhereTheObjectStoodWhenFirstActivated) {
    TraceEntity* e = MakeEntity("E", {0, 0, 0}, false);
    e->transform().SetPosition({3, 4, 0}); // moved while still waiting inactive
    e->gameObject().SetActive(true);
    e->transform().SetPosition({10, 0, 0});
    e->gameObject().SetActive(false);
    e->gameObject().SetActive(true); // a second activation does not register again
    EXPECT_EQ(EntityManager::count(), 1);
    EntityManager::ResetAllEntities();
    EXPECT_EQ(e->transform().position(), (engine::Vec3{3, 4, 0}));
}

TEST_F(EntityPassTest, DestroyedEntitiesLeaveTheRegistry) {
    TraceEntity* a = MakeEntity("A");
    TraceEntity* b = MakeEntity("B");
    MakeEntity("C");
    scene.Destroy(&b->gameObject());
    EXPECT_EQ(EntityManager::count(), 3); // destruction lands at the end of the frame
    Frame();
    ASSERT_EQ(EntityManager::count(), 2);
    ASSERT_EQ(EntityManager::allEnts().size(), 2u);
    EXPECT_EQ(EntityManager::allEnts()[0].get(), a);
    Play();
    trace.clear();
    Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"A.Update", "C.Update"}));
}

} // namespace
