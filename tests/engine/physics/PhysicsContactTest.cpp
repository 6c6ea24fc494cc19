// Contact calls computed in the fixed step: who gets them, in which order, with which normals.
#include "engine/physics/PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/LayerMask.h"

namespace physics_test {
namespace {

using S = std::vector<std::string>;

// ---- which pairs report ----

enum class Side { None, Static, Kinematic, KinematicFull, Dynamic };

// One row of the pair table: the body given to each collider, whether b is a trigger, and whether
// a contact is expected. Collider a is never a trigger.
struct PairCase {
    const char* name;
    Side a, b;
    bool triggerB;
    bool expect;
};

class PairRules : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {
protected:
    // Gives the collider the body its row asks for. None adds no body at all, which is a different
    // setup from Static, where a body exists but is of the static type.
    void Attach(Component* c, Side s) {
        switch (s) {
        case Side::None:
            break;
        case Side::Static:
            Body(c, RigidbodyType2D::Static);
            break;
        case Side::Kinematic:
            Body(c, RigidbodyType2D::Kinematic);
            break;
        case Side::KinematicFull:
            // The extra true turns on full kinematic contacts, which lets a kinematic body report
            // against static and other kinematic colliders.
            Body(c, RigidbodyType2D::Kinematic, true);
            break;
        case Side::Dynamic:
            Body(c, RigidbodyType2D::Dynamic);
            break;
        }
    }
};

TEST_P(PairRules, ReportsOnlyWhenABodyAsksForIt) {
    const PairCase& pc = GetParam();
    auto* a = Box("a", {0, 0});
    auto* b = Box("b", {0.8f, 0});
    b->isTrigger = pc.triggerB;
    Attach(a, pc.a);
    Attach(b, pc.b);
    // The recorder sits on a alone, so an empty call list means that a heard nothing; IsTouching
    // then has to agree with the calls.
    Record(a);
    Fixed();
    EXPECT_EQ(!calls.empty(), pc.expect) << pc.name;
    EXPECT_EQ(a->IsTouching(*b), pc.expect) << pc.name;
}

// For solid pairs, one dynamic or full kinematic body is enough to report, whatever the other side
// is. A trigger asks for less: a plain kinematic body against a static trigger reports, but two
// colliders without bodies stay silent even then.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PairRules,
    ::testing::Values(
        PairCase{"static-static", Side::None, Side::None, false, false},
        PairCase{"static body-static", Side::Static, Side::None, false, false},
        PairCase{"kinematic-static", Side::Kinematic, Side::None, false, false},
        PairCase{"kinematic-kinematic", Side::Kinematic, Side::Kinematic, false, false},
        PairCase{"full kinematic-static", Side::KinematicFull, Side::None, false, true},
        PairCase{"full kinematic-static body", Side::KinematicFull, Side::Static, false, true},
        PairCase{"kinematic-full kinematic", Side::Kinematic, Side::KinematicFull, false, true},
        PairCase{"dynamic-static", Side::Dynamic, Side::None, false, true},
        PairCase{"dynamic-kinematic", Side::Dynamic, Side::Kinematic, false, true},
        PairCase{"kinematic-static trigger", Side::Kinematic, Side::None, true, true},
        PairCase{"static-static trigger", Side::None, Side::None, true, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may not contain spaces or dashes, so "static body-static" becomes
        // "static_body_static". The cast matters because isalnum is undefined for negative char
        // values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(PhysicsFixture, CollidersOfOneBodyNeverTouchEachOther) {
    GameObject* root = Object("root", {0, 0});
    Body(root->AddComponent<BoxCollider2D>(), RigidbodyType2D::Dynamic);
    // The child has no body of its own, so its collider belongs to the root's body. The two boxes
    // overlap, and a dynamic body would report that if they had different owners.
    GameObject* child = Object("child", {0.5f, 0}, 0, root);
    child->AddComponent<BoxCollider2D>();
    Record(root->GetComponent<BoxCollider2D>());
    Fixed();
    EXPECT_TRUE(calls.empty());
}

// ---- the collision matrix ----

TEST(LayerNames, DefaultIsBuiltInTheRestBelongToTheScene) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0) << "known without a scene";
    EXPECT_EQ(LayerMask::NameToLayer("Wall"), -1) << "no scene, no names";
    {
        // The inner block ends this scene before the next one is made, which is what lets the last
        // check see that its names are gone.
        Scene scene;
        EXPECT_EQ(LayerMask::NameToLayer("Wall"), -1) << "a fresh scene names nothing";
        EXPECT_EQ(LayerMask::LayerToName(7), "");
        // Names are stored with the current scene, so this has to run while one exists. Before it,
        // "Wall" is unknown even though the scene is there.
        NameTestLayers();
        struct Case {
            const char* name;
            // Lookup is case-sensitive: "Wall" is 7 but "wall" is -1. Unknown and empty names give
            // -1 as well.
            int layer;
        } cases[] = {{"Default", 0}, {"Surface", 1}, {"Small", 2}, {"Loot", 3},
                     {"Wall", 7},    {"wall", -1},   {"", -1},     {"NoSuchLayer", -1}};
        for (const Case& c : cases) {
            EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
            if (c.layer >= 0) {
                EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
            }
        }
        EXPECT_EQ(LayerMask::LayerToName(4), "") << "a layer nobody named";
        // Layers run from 0 to 31, one for each bit of the mask; an index past the end gives an
        // empty name.
        EXPECT_EQ(LayerMask::LayerToName(32), "");
        EXPECT_EQ(LayerMask::GetMask("Small", "Loot"), (1u << 2) | (1u << 3));
        // An unknown name adds no bit, so the mask is that of "Wall" alone, 1 << 7 = 128.
        EXPECT_EQ(LayerMask::GetMask("Wall", "NoSuchLayer"), 1u << 7);
        EXPECT_EQ(LayerMask::GetMask(std::string("Surface")), 1u << 1);
    }
    Scene next;
    EXPECT_EQ(LayerMask::NameToLayer("Wall"), -1) << "the names went with their scene";
}

TEST_F(PhysicsFixture, CollisionMatrixIsSymmetricAndFiltersContacts) {
    const int food = LayerMask::NameToLayer("Small");
    const int obstacle = LayerMask::NameToLayer("Wall");
    const int water = LayerMask::NameToLayer("Surface");
    // The pair is set in one order and read back in both, since the matrix must not depend on
    // which layer comes first.
    Physics2D::IgnoreLayerCollision(obstacle, food);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(food, obstacle));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(obstacle, food));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(food, water));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(food) & Layers::Bit(obstacle), 0u);

    // The fish overlaps the rock on its right and the wave on its left. Both would report for a
    // dynamic body, so the missing rock call comes from the layer matrix alone.
    auto* fish = Box("fish", {0, 0}, {1, 1}, food);
    Body(fish, RigidbodyType2D::Dynamic);
    Record(fish);
    Box("rock", {0.5f, 0}, {1, 1}, obstacle);
    Box("wave", {-0.5f, 0}, {1, 1}, water);
    Fixed();
    EXPECT_EQ(Trace(), (S{"fish.CollisionEnter(wave)"}));

    // Turning the pair back on starts the contact at the next step.
    calls.clear();
    Physics2D::IgnoreLayerCollision(food, obstacle, false);
    Fixed();
    // The wave has been touching since the previous step and gets a stay, while the rock counts as
    // a new contact and gets an enter.
    EXPECT_EQ(Trace(), (S{"fish.CollisionEnter(rock)", "fish.CollisionStay(wave)"}));
}

TEST(PhysicsSettings, TornDownSceneResetsMatrixAndTriggerSwitch) {
    {
        Scene scene;
        // These settings are static members of Physics2D, not part of a scene object, so without a
        // reset at teardown they would leak into whatever scene comes next.
        Physics2D::IgnoreLayerCollision(2, 7);
        Physics2D::queriesHitTriggers = false;
        scene.CreateGameObject("c")->AddComponent<BoxCollider2D>();
    }
    Scene scene;
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(2, 7));
    EXPECT_TRUE(Physics2D::queriesHitTriggers);
}

// ---- enter, stay, exit ----

TEST_F(PhysicsFixture, EnterStayExitInOrderWithNormalsTowardEachReceiver) {
    auto* mover = Box("mover", {-1.2f, 0});
    Rigidbody2D* rb = Body(mover, RigidbodyType2D::Kinematic, true);
    auto* wall = Box("wall", {0, 0});
    Record(mover);
    Record(wall);
    rb->velocity = {10, 0}; // 0.2 per step: touches after one step
    // The step moves bodies before it looks for contacts: the mover goes from -1.2 to -1 and the
    // enter arrives in the same step.
    Fixed();
    ASSERT_EQ(Trace(), (S{"mover.CollisionEnter(wall)", "wall.CollisionEnter(mover)"}));
    // The normal points toward the object receiving the call. The mover is left of the wall and
    // gets -1, and the wall gets the opposite, +1.
    EXPECT_NEAR(calls[0].normal.x, -1, 1e-4f);
    EXPECT_NEAR(calls[0].normal.y, 0, 1e-4f);
    EXPECT_NEAR(calls[1].normal.x, 1, 1e-4f);
    EXPECT_GT(calls[0].contacts, 0);

    calls.clear();
    rb->velocity = {};
    // A contact that persists is reported once per step to both sides, even when nothing moves.
    Fixed(2);
    EXPECT_EQ(Trace(), (S{"mover.CollisionStay(wall)", "wall.CollisionStay(mover)",
                          "mover.CollisionStay(wall)", "wall.CollisionStay(mover)"}));

    calls.clear();
    rb->velocity = {-50, 0};
    Fixed();
    EXPECT_EQ(Trace(), (S{"mover.CollisionExit(wall)", "wall.CollisionExit(mover)"}));
    // By the time of the exit the shapes are apart, so the call carries no contact points.
    EXPECT_EQ(calls[0].contacts, 0);
    calls.clear();
    Fixed();
    EXPECT_TRUE(calls.empty());
}

TEST_F(PhysicsFixture, ContactPointsAndRelativeVelocity) {
    // The bottom of the ball starts at 0.95 - 0.5 = 0.45, already under the floor's top at 0.5.
    // That overlap is why the separation is negative.
    auto* ball = Circle("ball", {0, 0.95f}, 0.5f);
    Rigidbody2D* rb = Body(ball, RigidbodyType2D::Dynamic);
    rb->velocity = {0, -1};
    Box("floor", {0, 0}, {4, 1});
    struct Grab : Component {
        Collision2D last;
        // Keeps a copy, so the contact can be examined after the step has finished.
        void OnCollisionEnter2D(const Collision2D& c) override { last = c; }
    };
    auto* grab = ball->gameObject().AddComponent<Grab>();
    Fixed();
    ASSERT_EQ(grab->last.contactCount, 1);
    EXPECT_NEAR(grab->last.contacts[0].normal.y, 1, 1e-4f);
    EXPECT_NEAR(grab->last.contacts[0].point.x, 0, 1e-3f);
    EXPECT_NEAR(grab->last.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_LT(grab->last.contacts[0].separation, 0);
    EXPECT_EQ(grab->last.relativeVelocity, (Vec2{0, 1})); // a still floor minus the falling ball
    // From the receiver's side, rigidbody describes the other object, and the floor has none.
    // otherCollider, despite its name, is the receiver's own collider.
    EXPECT_EQ(grab->last.rigidbody, nullptr);
    EXPECT_EQ(grab->last.otherCollider, ball);
}

TEST_F(PhysicsFixture, BodyObjectHearsAboutChildColliders) {
    GameObject* fish = Object("fish", {0, 0});
    // The fish has a body but no collider of its own, so whatever it hears must come through its
    // child.
    Body(fish->AddComponent<Recorder>(&calls), RigidbodyType2D::Kinematic);
    GameObject* mouth = Object("mouth", {0.5f, 0}, 0, fish);
    mouth->AddComponent<BoxCollider2D>()->isTrigger = true;
    mouth->AddComponent<Recorder>(&calls);
    Box("food", {1, 0});
    Fixed();
    // The object holding the collider is told first, then the object holding the body.
    EXPECT_EQ(Trace(), (S{"mouth.TriggerEnter(food)", "fish.TriggerEnter(food)"}));
    EXPECT_EQ(mouth->GetComponent<BoxCollider2D>()->attachedRigidbody(),
              fish->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsFixture, TriggersGetTriggerCallsOnly) {
    auto* player = Box("player", {0, 0});
    Rigidbody2D* rb = Body(player, RigidbodyType2D::Kinematic);
    auto* coin = Circle("coin", {1.1f, 0}, 0.3f);
    coin->isTrigger = true;
    Record(player);
    Record(coin);
    Fixed();
    EXPECT_TRUE(calls.empty());
    rb->velocity = {20, 0}; // 0.4 per step
    Fixed();
    // Player and coin both get the trigger form of the call, although the player's own collider is
    // solid.
    EXPECT_EQ(Trace(), (S{"player.TriggerEnter(coin)", "coin.TriggerEnter(player)"}));
    calls.clear();
    Fixed();
    EXPECT_EQ(Trace(), (S{"player.TriggerStay(coin)", "coin.TriggerStay(player)"}));
    calls.clear();
    // Four steps of 0.4 carry the player from 0.8 to 2.4, clear of the coin. The exit comes on the
    // way and nothing follows it, so it is the last call.
    Fixed(4);
    EXPECT_EQ(Trace().back(), "coin.TriggerExit(player)");
    EXPECT_FALSE(player->IsTouching(*coin));
}

TEST_F(PhysicsFixture, TouchingLayersFromLastStep) {
    const int obstacle = LayerMask::NameToLayer("Wall");
    const int food = LayerMask::NameToLayer("Small");
    GameObject* fish = Object("fish", {0, 0});
    // The rock has no body, so a plain kinematic fish would report no contact with it; the full
    // setting is needed here.
    Rigidbody2D* rb = Body(fish->AddComponent<Recorder>(&calls), RigidbodyType2D::Kinematic, true);
    auto* tail = Object("tail", {-0.5f, 0}, 0, fish)->AddComponent<BoxCollider2D>();
    Box("rock", {-1.2f, 0}, {1, 1}, obstacle);
    // Not yet stepped: nothing is known.
    EXPECT_FALSE(rb->IsTouchingLayers(LayerMask::GetMask("Wall")));
    Fixed();
    // The body answers for all colliders attached to it. Here the touching one is the tail, on a
    // child object.
    EXPECT_TRUE(rb->IsTouchingLayers(LayerMask::GetMask("Wall")));
    EXPECT_TRUE(tail->IsTouchingLayers(LayerMask::GetMask("Wall")));
    EXPECT_TRUE(tail->IsTouchingLayers());
    EXPECT_FALSE(rb->IsTouchingLayers(Layers::Bit(food)));
    EXPECT_FALSE(tail->IsTouchingLayers(Layers::Bit(food)));
}

// ---- losing a collider while touching ----

TEST_F(PhysicsFixture, DisablingAColliderEndsItsContactsAndReenablingStartsThemAgain) {
    auto* mover = Box("mover", {0, 0});
    Body(mover, RigidbodyType2D::Dynamic);
    auto* wall = Box("wall", {0.9f, 0});
    Record(mover);
    Fixed();
    calls.clear();
    wall->SetEnabled(false);
    // Queries stop seeing the disabled collider at once, but the exit call waits for the next
    // step.
    EXPECT_FALSE(mover->IsTouching(*wall));
    EXPECT_FALSE(mover->IsTouchingLayers());
    Fixed();
    EXPECT_EQ(Trace(), (S{"mover.CollisionExit(wall)"}));
    calls.clear();
    Fixed();
    EXPECT_TRUE(calls.empty());
    wall->SetEnabled(true);
    Fixed();
    EXPECT_EQ(Trace(), (S{"mover.CollisionEnter(wall)"}));
}

TEST_F(PhysicsFixture, DeactivatingOthersInsideACallbackIsSafe) {
    // The mover touches three boxes at once; the first call deactivates all of them.
    auto* mover = Box("mover", {0, 0}, {3, 1});
    Body(mover, RigidbodyType2D::Dynamic);
    std::vector<GameObject*> food;
    for (int i = 0; i < 3; ++i) {
        // The boxes stand at x = -1, 0 and 1 above a mover that is 3 wide, so all of them overlap
        // it in the same step.
        auto* f = Box("food" + std::to_string(i), {-1.0f + i, 0.9f});
        Record(f);
        food.push_back(&f->gameObject());
    }
    Recorder* rec = Record(mover);
    rec->onCall = [&](const Call& c) {
        // Deactivation also causes an exit call, which comes through this same hook and must not
        // run the loop again.
        if (c.what != "CollisionEnter") return;
        for (GameObject* g : food)
            g->SetActive(false);
    };
    Fixed();
    // The first pair's enter deactivates the boxes before their own turn: the other pairs are
    // never announced, and the one that was ends within the same step.
    EXPECT_EQ(Trace(), (S{"mover.CollisionEnter(food0)", "mover.CollisionExit(food0)"}));
    calls.clear();
    Fixed();
    EXPECT_TRUE(calls.empty());
}

TEST_F(PhysicsFixture, DestroyingInsideACallbackReportsExitWithTheColliderGone) {
    auto* player = Box("player", {0, 0});
    Body(player, RigidbodyType2D::Kinematic, true);
    auto* fish = Box("fish", {0.5f, 0});
    // A raw pointer could not be tested once the object is destroyed; Ref can still say whether it
    // is alive.
    Ref<GameObject> fishRef(&fish->gameObject());
    Recorder* rec = Record(player);
    rec->onCall = [&](const Call& c) {
        if (c.what == "CollisionEnter") scene.Destroy(&fish->gameObject());
    };
    Fixed();
    EXPECT_FALSE(fishRef.alive());
    EXPECT_EQ(Trace(), (S{"player.CollisionEnter(fish)"}));
    calls.clear();
    Fixed();
    // The object was destroyed during the previous step's frame, so the exit comes one step later
    // and has no collider left to name.
    EXPECT_EQ(Trace(), (S{"player.CollisionExit(<gone>)"}));
    EXPECT_FALSE(player->IsTouchingLayers());
}

TEST_F(PhysicsFixture, RemovingTheBodyTurnsChildCollidersStatic) {
    GameObject* fish = Object("fish", {0, 0});
    Rigidbody2D* rb = Body(fish->AddComponent<BoxCollider2D>(), RigidbodyType2D::Dynamic);
    auto* col = fish->GetComponent<BoxCollider2D>();
    Box("wall", {0.9f, 0});
    Record(col);
    Fixed();
    EXPECT_EQ(col->attachedRigidbody(), rb);
    EXPECT_EQ(calls.size(), 1u);
    scene.Destroy(rb);
    Fixed(); // destroyed at the end of this frame
    // Drops what was recorded while the body still existed, so the trace below holds just the
    // effect of losing it.
    calls.clear();
    Fixed();
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    // Without the body the fish's collider is static, and two static colliders do not report, so
    // the contact ends although nothing has moved.
    EXPECT_EQ(Trace(), (S{"fish.CollisionExit(wall)"}));
}

TEST_F(PhysicsFixture, UnsimulatedBodyStopsMovingAndLeavesContacts) {
    auto* mover = Box("mover", {0, 0});
    Rigidbody2D* rb = Body(mover, RigidbodyType2D::Dynamic);
    Box("wall", {0.9f, 0});
    Record(mover);
    Fixed();
    rb->simulated = false;
    rb->velocity = {1, 0};
    Fixed();
    // The calls were not cleared in between, so both steps show: the enter, then the exit caused
    // by switching simulation off while the boxes still overlap.
    EXPECT_EQ(Trace(), (S{"mover.CollisionEnter(wall)", "mover.CollisionExit(wall)"}));
    EXPECT_EQ(mover->transform().position().x, 0);
    // Colliders of an unsimulated body drop out of queries too, even at the point where the box
    // still stands.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// ---- bodies move in the fixed step ----

TEST_F(PhysicsFixture, VelocityMovePositionAndSpinMoveTheObject) {
    auto* c = Box("b", {1, 2});
    c->transform().SetPosition({1, 2, 5});
    Rigidbody2D* rb = Body(c, RigidbodyType2D::Kinematic);
    rb->velocity = {1, -2};
    rb->angularVelocity = 90;
    // A step lasts 0.02 s: x = 1 + 1 * 0.02 = 1.02, y = 2 - 2 * 0.02 = 1.96, and the spin adds 90
    // * 0.02 = 1.8 degrees.
    Fixed();
    EXPECT_NEAR(rb->position().x, 1.02f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 1.96f, 1e-5f);
    EXPECT_NEAR(c->transform().localEulerAngles().z, 1.8f, 1e-4f);
    EXPECT_EQ(c->transform().position().z, 5); // depth is left alone
    rb->MovePosition({10, 10});
    Fixed();
    EXPECT_EQ(rb->position(), (Vec2{10, 10})); // the target replaces this step's velocity
    // MovePosition lasts for one step; after that the velocity, still set, takes over again from
    // the new place.
    Fixed();
    EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({10.02f, 9.6f}), c); // the tree followed the body
}

} // namespace
} // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsFixture, ReparentingMovesAColliderToTheNewBody) {
    GameObject* fish = Object("fish", {0, 0});
    Rigidbody2D* rb = Body(fish->AddComponent<Recorder>(&calls), RigidbodyType2D::Dynamic);
    auto* fin = Box("fin", {5, 0});
    Box("rock", {5.9f, 0});
    Fixed();
    EXPECT_TRUE(calls.empty()); // a loose fin is static: nothing to report
    EXPECT_EQ(fin->attachedRigidbody(), nullptr);
    // The fin already overlaps the rock and does not move. Changing its parent alone hands it to
    // the fish's dynamic body, which the next step picks up.
    fin->transform().SetParent(&fish->transform());
    Fixed();
    EXPECT_EQ(fin->attachedRigidbody(), rb);
    // The rock touches the fin, but the recorder is on the fish, which hears of it as the owner of
    // the body.
    EXPECT_EQ(Trace(), (S{"fish.CollisionEnter(rock)"}));
}

} // namespace
} // namespace physics_test
