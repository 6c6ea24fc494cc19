// A kit's spawner markers: found at creation, checked round-robin at a bounded rate, switched
// on and off by their distance from the view, and all off with the kit.
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/world/WorldTestSupport.h"

using namespace engine;
using namespace game;
using namespace world_test;

namespace {

class ProbeSpawner : public Spawner {
public:
    float radius = 1000;
    bool spawned = false;
    mutable int checks = 0;
    float SpawnRadius() const override {
        ++checks;
        return radius;
    }
    bool IsSpawned() const override { return spawned; }
};

class KitSpawnerMarkersTest : public WorldSceneTest {
protected:
    Kit* kit = nullptr;
    std::vector<ProbeSpawner*> probes;

    void Build(int markers, float rate = 100, std::vector<Vec2> positions = {}) {
        scene.BeginLoad();
        if (!rig) BuildRigAndPlayer({0, 0});
        GameObject* kitObj = scene.CreateGameObject("Kit");
        kit = kitObj->AddComponent<Kit>();
        kit->spawnersToUpdatePerSecond = rate;
        GameObject* holder = scene.CreateGameObject("Markers", kitObj);
        for (int i = 0; i < markers; ++i) {
            GameObject* m = scene.CreateGameObject("Marker", i % 2 ? holder : kitObj);
            if (i < static_cast<int>(positions.size()))
                m->transform().SetPosition(Vec3(positions[static_cast<size_t>(i)], 0));
            if (i == 0) m->SetActive(false); // inactive markers are found too
            probes.push_back(m->AddComponent<ProbeSpawner>());
        }
        scene.EndLoad();
        Frames(1); // the camera centres its rectangles
        ResetChecks();
    }
    void ResetChecks() {
        for (ProbeSpawner* p : probes)
            p->checks = 0;
    }
    std::vector<int> Checks() const {
        std::vector<int> out;
        for (ProbeSpawner* p : probes)
            out.push_back(p->checks);
        return out;
    }
};

TEST_F(KitSpawnerMarkersTest, CreationFindsEveryMarkerAndOwnsIt) {
    Build(4);
    std::set<Spawner*> found;
    for (const auto& s : kit->spawners)
        found.insert(s.get());
    EXPECT_EQ(found, std::set<Spawner*>(probes.begin(), probes.end()));
    EXPECT_EQ(kit->spawners.size(), 4u);
    for (ProbeSpawner* p : probes)
        EXPECT_EQ(p->m_kit.get(), kit);
}

TEST_F(KitSpawnerMarkersTest, MarkersAreCheckedRoundRobinAtTheConfiguredRate) {
    const struct {
        float rate, dt;
        int perFrame;
    } cases[] = {{100, 1.0f / 30, 4}, {100, 1.0f / 60, 2}, {30, 1.0f / 60, 1}, {500, 1.0f / 60, 9}};
    for (const auto& c : cases) {
        kit = nullptr;
        probes.clear();
        Build(12, c.rate);
        const int before = kit->currentSpawnerUpdateItter;
        Frames(1, c.dt);
        int total = 0;
        for (int n : Checks()) {
            EXPECT_LE(n, 1) << c.rate << " " << c.dt;
            total += n;
        }
        EXPECT_EQ(total, c.perFrame) << c.rate << " " << c.dt;
        EXPECT_EQ(kit->currentSpawnerUpdateItter, (before + c.perFrame) % 12);
        // The next frame carries on where this one stopped.
        ResetChecks();
        Frames(1, c.dt);
        const auto& next = kit->spawners[static_cast<size_t>((before + c.perFrame + 1) % 12)];
        EXPECT_EQ(static_cast<ProbeSpawner*>(next.get())->checks, 1);
        kit->gameObject().SetActive(false);
    }
}

TEST_F(KitSpawnerMarkersTest, MarkersWithTheirCreatureOutAreSkippedWithTheirNeighbour) {
    Build(10);
    probes.clear(); // in the kit's order from here on
    for (const auto& s : kit->spawners)
        probes.push_back(static_cast<ProbeSpawner*>(s.get()));
    kit->currentSpawnerUpdateItter = 0;
    probes[1]->spawned = true;
    ResetChecks();
    Frames(1); // two checks: 1 is out, 2 is passed over with it, then 3 and 4
    EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(kit->currentSpawnerUpdateItter, 4);

    // Everything out: six pass-overs end the frame without a single check.
    for (ProbeSpawner* p : probes)
        p->spawned = true;
    ResetChecks();
    Frames(1);
    EXPECT_EQ(Checks(), std::vector<int>(10, 0));
    EXPECT_EQ(kit->currentSpawnerUpdateItter, (4 + 12) % 10);
}

TEST_F(KitSpawnerMarkersTest, MarkersAreShownWithinTwiceTheirRadiusOfAPointOneViewAway) {
    // Player and view at the origin; enlarged view 6.1875 wide. A marker at (30, 0) is
    // measured from (6.1875, 0): 23.8125 away, so a radius of 12 shows it and 11 does not;
    // one at (0, -40) from (0, -11), 29 away.
    const struct {
        Vec2 pos;
        float radius;
        bool shown;
    } cases[] = {{{30, 0}, 12, true},
                 {{30, 0}, 11, false},
                 {{0, -40}, 14.6f, true},
                 {{0, -40}, 14.4f, false},
                 {{500, 500}, 1e30f, true}};
    std::vector<Vec2> positions;
    for (const auto& c : cases)
        positions.push_back(c.pos);
    Build(5, 600, positions); // 10 checks a frame: every marker each frame
    for (size_t i = 0; i < probes.size(); ++i)
        probes[i]->radius = cases[i].radius;
    Frames(1);
    for (size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(probes[i]->gameObject().activeSelf(), cases[i].shown) << i;
}

TEST_F(KitSpawnerMarkersTest, AKitSwitchedOffTakesItsMarkersWithIt) {
    Build(3, 0); // no checks, so only the kit moves the markers
    kit->ForceSpawners(false);
    for (ProbeSpawner* p : probes) {
        EXPECT_TRUE(p->gameObject().activeSelf());
        EXPECT_FALSE(p->canSpawn);
    }
    kit->SetSpawnerStatus(false);
    for (ProbeSpawner* p : probes) {
        EXPECT_FALSE(p->enabled());
        EXPECT_TRUE(p->gameObject().activeSelf()) << "only the components are switched";
    }
    kit->SetSpawnerStatus(true);
    kit->SetEnabled(false);
    for (ProbeSpawner* p : probes)
        EXPECT_FALSE(p->gameObject().activeSelf());

    kit->SetEnabled(true);
    kit->ForceSpawners(true);
    for (ProbeSpawner* p : probes) {
        EXPECT_TRUE(p->gameObject().activeSelf());
        EXPECT_TRUE(p->canSpawn);
    }
    kit->gameObject().SetActive(false);
    kit->gameObject().SetActive(true);
    for (ProbeSpawner* p : probes)
        EXPECT_FALSE(p->gameObject().activeSelf());
}

} // namespace
