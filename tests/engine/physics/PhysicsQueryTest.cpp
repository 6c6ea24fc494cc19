// Queries: casts, overlaps, point tests and distances against placed, turned and scaled shapes.
#include "engine/physics/PhysicsFixture.h"

#include <functional>
#include <cmath>
#include <map>

#include "engine/core/StaticReset.h"
#include "engine/physics/LayerMask.h"

namespace physics_test {
namespace {

// Slack for distances found by a sweep. Checks on bounds and on distances between resting shapes
// use a tighter 1e-4.
constexpr float kEps = 2e-3f;

// ---- BoxCast ----

class BoxCastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // Along +x from the origin: a box the cast starts inside, then targets at gaps 1, 2, 3
        // (a trigger at 2, a masked-out layer at 3) and one behind the caster.
        inside = Box("inside", {0.2f, 0}, {0.5f, 0.5f});
        near = Box("near", {2, 0});          // left face at 1.5: the unit box travels 1
        // Raised by 0.3 it spans y from -0.2 to 0.8, which still crosses the path of a unit box
        // swept along y = 0.
        trigger = Box("trigger", {3, 0.3f}); // left face at 2.5
        trigger->isTrigger = true;
        pickup = Box("pickup", {4, 0}, {1, 1}, LayerMask::NameToLayer("Loot"));
        // Its right face is at -2.5 while the cast starts with its rear face at -0.5 and moves
        // away, so it belongs in no result.
        behind = Box("behind", {-3, 0});
    }
    BoxCollider2D *inside, *near, *trigger, *pickup, *behind;
    RaycastHit2D hits[8];
};

// Four of the five boxes lie in the path. The one overlapping the start counts as a hit at
// distance 0, and the rest follow by the gap the caster's front face has to cross.
TEST_F(BoxCastTest, NearestFirstWithStartOverlapsAtZero) {
    const int n = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 8, 10);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(hits[0].collider, inside);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].fraction, 0);
    // A shape already overlapped has no face that was struck, so the normal is expected to point
    // straight back against the cast direction.
    EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
    EXPECT_EQ(hits[0].centroid, (Vec2{0, 0}));

    struct Want {
        Collider2D* c;
        float distance;
        // The x of the struck face, half a unit beyond the distance because the caster's front
        // face starts at 0.5.
        float pointX;
    } want[] = {{near, 1, 1.5f}, {trigger, 2, 2.5f}, {pickup, 3, 3.5f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Slot 0 holds the start overlap, so the targets ahead begin at slot 1.
        const RaycastHit2D& h = hits[i + 1];
        EXPECT_EQ(h.collider, want[i].c);
        EXPECT_NEAR(h.distance, want[i].distance, kEps);
        // The fraction is the distance over the cast length of 10, so near gives 1 / 10 = 0.1. The
        // tolerance shrinks by the same factor.
        EXPECT_NEAR(h.fraction, want[i].distance / 10, kEps / 10);
        EXPECT_NEAR(h.point.x, want[i].pointX, kEps);
        EXPECT_NEAR(h.normal.x, -1, 1e-3f);
        EXPECT_NEAR(h.normal.y, 0, 1e-3f);
        // The caster starts at x = 0 and moves along +x, so its centre at contact equals the
        // distance travelled.
        EXPECT_NEAR(h.centroid.x, want[i].distance, kEps);
        EXPECT_EQ(h.rigidbody, nullptr);
    }
}

// Four boxes could be hit, but only two slots are offered. The nearest two must fill them, and the
// return value counts the hits written, not the hits available. A capacity of 0 writes nothing and
// returns 0.
TEST_F(BoxCastTest, CapacityKeepsTheNearest) {
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 2, 10), 2);
    EXPECT_EQ(hits[0].collider, inside);
    EXPECT_EQ(hits[1].collider, near);
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 0, 10), 0);
}

// Each row runs the same sweep with a different mask, trigger setting or length. The length cuts
// by gap: 1.9 reaches near at 1 but not the trigger at 2, and 0 leaves only the box overlapped at
// the start.
TEST_F(BoxCastTest, MaskTriggersAndDistanceLimit) {
    struct Case {
        const char* name;
        uint32_t mask;
        bool hitTriggers;
        float distance;
        std::vector<Collider2D*> expect;
    };
    // Inverting the mask keeps every layer except Loot, so pickup drops out while the boxes on
    // layer 0 stay.
    const uint32_t notPickup = ~LayerMask::GetMask("Loot");
    const Case cases[] = {
        {"everything", Physics2D::AllLayers, true, 10, {inside, near, trigger, pickup}},
        {"no pickup layer", notPickup, true, 10, {inside, near, trigger}},
        {"no triggers", Physics2D::AllLayers, false, 10, {inside, near, pickup}},
        {"only pickup", LayerMask::GetMask("Loot"), true, 10, {pickup}},
        {"short of the trigger", Physics2D::AllLayers, true, 1.9f, {inside, near}},
        {"zero distance", Physics2D::AllLayers, true, 0, {inside}},
        {"unbounded",
         Physics2D::AllLayers,
         true,
         Physics2D::Infinity,
         {inside, near, trigger, pickup}},
    };
    for (const Case& c : cases) {
        // This setting is shared by all queries, so each row assigns it. Otherwise the "no
        // triggers" row would change the rows after it.
        Physics2D::queriesHitTriggers = c.hitTriggers;
        const int n = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 8, c.distance, c.mask);
        std::vector<Collider2D*> got;
        for (int i = 0; i < n; ++i)
            got.push_back(hits[i].collider);
        EXPECT_EQ(got, c.expect) << c.name;
    }
}

TEST_F(BoxCastTest, TurnedBoxAndDiagonalSweep) {
    // A box turned 45 degrees reaches 0.707 ahead of its centre.
    int n = Physics2D::BoxCast({-10, 5}, {1, 1}, 45, {1, 0}, hits, 8, 20);
    // The fixture's own boxes reach no higher than y = 0.8, far below this path at y = 5, so the
    // later hit can come only from the target.
    ASSERT_EQ(n, 0);
    Box("target", {0, 5});
    n = Physics2D::BoxCast({-10, 5}, {1, 1}, 45, {1, 0}, hits, 8, 20);
    ASSERT_EQ(n, 1);
    // The leading corner starts at -10 + 0.707 = -9.293 and meets the face at -0.5, a travel of
    // 8.793. An unturned box would travel 9.
    EXPECT_NEAR(hits[0].distance, 10 - 0.5f - std::sqrt(0.5f), kEps);
    // Sweeping diagonally onto the same box's top face.
    n = Physics2D::BoxCast({-2, 8}, {1, 1}, 0, {1, -1}, hits, 8, 3);
    // The bottom face drops from 7.5 to the target's top at 5.5, so the centre goes from (-2, 8)
    // to (0, 6). That is 2.83 in world units, within the limit of 3. The direction {1, -1} is not
    // of unit length, so it gives only the heading and does not stretch the distance.
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(hits[0].centroid.y, 6, kEps);
    EXPECT_NEAR(hits[0].distance, 2 * std::sqrt(2.0f), kEps);
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-3f);
}

TEST(BoxCastTies, ComeInTheOrderTheCollidersWereEnabled) {
    // Two colliders overlapping the start (both at 0) and two identical boxes ahead (both at
    // exactly 1). Within each tie the collider enabled first comes first; "d" is switched off
    // and "e", enabled after it, takes its place ahead of "c"; "d" back on comes last.
    struct Case {
        const char* name;
        // The first mention of a name creates its box, which counts as enabling it. A later
        // mention switches it back on. "-x" needs x to be created earlier, since the lookup in
        // made would otherwise yield a null pointer.
        std::vector<std::string> enable; // enabled in this order, "-x" switches x off
        std::vector<std::string> expect;
    } cases[] = {
        {"a then b", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"b then a", {"b", "a", "d", "c"}, {"b", "a", "d", "c"}},
        {"a freed slot goes to the next",
         {"a", "b", "c", "d", "-d", "-c", "e", "c", "d"},
         {"a", "b", "e", "c", "d"}},
    };
    // Centre and size of each box. "c", "d" and "e" share one place, and "a" and "b" both overlap
    // the start, so distance alone cannot order either group.
    const std::map<std::string, std::pair<Vec2, Vec2>> places = {
        {"a", {{0.2f, 0}, {0.5f, 0.5f}}}, {"b", {{-0.2f, 0}, {0.5f, 0.5f}}},
        {"c", {{2, 0}, {1, 1}}},          {"d", {{2, 0}, {1, 1}}},
        {"e", {{2, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene; // a fresh world for each order
        std::map<std::string, BoxCollider2D*> made;
        // In the third case "d" and "c" are both off when "e" is created. They are then switched
        // on as "c", "d", so the order by latest enabling is a, b, e, c, d, which is the expected
        // result.
        for (const std::string& step : c.enable) {
            if (step[0] == '-') {
                made[step.substr(1)]->SetEnabled(false);
            } else if (made.count(step)) {
                made[step]->SetEnabled(true);
            } else {
                const auto& [pos, size] = places.at(step);
                GameObject* go = scene.CreateGameObject(step);
                go->transform().SetPosition({pos.x, pos.y, 0});
                made[step] = go->AddComponent<BoxCollider2D>();
                made[step]->SetSize(size);
            }
        }
        RaycastHit2D hits[8];
        const int n = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 8, 10);
        std::vector<std::string> got;
        for (int i = 0; i < n; ++i)
            got.push_back(hits[i].collider->gameObject().name);
        EXPECT_EQ(got, c.expect);
        // Exact equality matters here: a tiny difference in distance would order the hits by
        // itself, and the rule for ties would go untested.
        EXPECT_EQ(hits[0].distance, hits[1].distance);
        EXPECT_EQ(hits[2].distance, hits[3].distance);
    }
}

TEST_F(PhysicsFixture, BoxCastStartingJustShortOfATargetStillHitsIt) {
    // Closer than Box2D's own cast skin at the start.
    Box("wall", {1.003f, 0});
    RaycastHit2D hits[4];
    // The faces start at 0.5 and 0.503, so the gap is 0.003. The cast must report that small
    // travel instead of missing the wall. The tolerance is 1e-3 because kEps would be two thirds
    // of the gap itself.
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 4, 1), 1);
    EXPECT_NEAR(hits[0].distance, 0.003f, 1e-3f);
    // Moving away from it hits nothing.
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {-1, 0}, hits, 4, 1), 0);
}

TEST_F(PhysicsFixture, CastsSeeMovedAndResizedCollidersAtOnce) {
    auto* c = Box("b", {5, 0});
    RaycastHit2D hits[4];
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 4, 10), 1);
    EXPECT_NEAR(hits[0].distance, 4, kEps);
    c->transform().SetPosition({3, 0, 0});
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 4, 10), 1);
    EXPECT_NEAR(hits[0].distance, 2, kEps);
    c->SetSize({3, 1});
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 4, 10), 1);
    EXPECT_NEAR(hits[0].distance, 1, kEps);
    c->SetOffset({1, 0});
    ASSERT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 4, 10), 1);
    EXPECT_NEAR(hits[0].distance, 2, kEps);
    // An inactive object takes its collider out of queries at once, again without a step.
    c->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 4, 10), 0);
}

// A collider is brought up to date only when something at or above it changed; every kind of
// change must reach it, however far up it happened.
TEST_F(PhysicsFixture, CollidersHearOfEveryChangeAboveThem) {
    // The collider sits two levels below the top, so changes to the top and the middle must travel
    // down to it. The other object has no collider and serves only as a second parent.
    GameObject* top = Object("top", {0, 0});
    GameObject* mid = Object("mid", {0, 0}, 0, top);
    GameObject* leaf = Object("leaf", {0, 0}, 0, mid);
    auto* col = leaf->AddComponent<BoxCollider2D>();
    GameObject* other = Object("other", {20, 0});
    Collider2D* out[2];
    // True only when the point finds exactly one collider and it is the leaf's, so a duplicate
    // shape at the same spot fails too.
    auto at = [&](Vec2 p) { return Physics2D::OverlapPoint(p, out, 2) == 1 && out[0] == col; };
    ASSERT_TRUE(at({0, 0}));

    struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 now; // where the collider is after it
    };
    // The steps build on one another and cannot be reordered. After the middle grows by 4, the
    // leaf's unit box reaches 2 from its centre. The points 1.5 above the centre therefore also
    // show that the scale survives each later step, as an unscaled box would reach only 0.5.
    const Step steps[] = {
        {"the top moves",
         [&] {
             top->transform().SetPosition({5, 0, 0});
         },
         {5, 0}},
        {"the middle turns and grows",
         [&] {
             mid->transform().SetLocalScale({4, 4, 1});
             mid->transform().SetLocalEulerAngles({0, 0, 90});
         },
         {5, 1.5f}},
        {"the middle moves to another parent, keeping its place",
         [&] { mid->transform().SetParent(&other->transform(), true); },
         {5, 1.5f}},
        {"that parent moves",
         [&] {
             other->transform().SetPosition({30, 0, 0});
         },
         {15, 1.5f}},
        {"the old top moves: nothing of it is there any more",
         [&] {
             top->transform().SetPosition({-50, 0, 0});
         },
         {15, 1.5f}},
        {"back to a root, its world place kept",
         [&] { mid->transform().SetParent(nullptr, true); },
         {15, 1.5f}},
        {"the middle leaves and comes back (the collider joins anew)",
         [&] {
             mid->SetActive(false);
             mid->transform().SetPosition({0, -10, 0});
             mid->SetActive(true);
         },
         {0, -8.5f}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_TRUE(at(s.now));
    }
    // A body switched on above a collider that does not move takes it in.
    auto* body = mid->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    // The hit itself is ignored. The query is made so that the collider is brought up to date
    // before its attached body is read.
    Physics2D::OverlapPoint({0, -8.5f}, out, 2);
    EXPECT_EQ(col->attachedRigidbody(), body);
    Destroy(static_cast<Component*>(body));
    // The destroyed body gets a step to go away, and the query after it lets the collider pick up
    // that it has no body left.
    scene.Step(0.016f);
    Physics2D::OverlapPoint({0, -8.5f}, out, 2);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    // A collider destroyed after its object moved, before any query, leaves nothing behind.
    leaf->transform().SetPosition({100, 100, 0});
    Destroy(leaf);
    scene.Step(0.016f);
    // The shape was last queried near (0, -10) and its object then moved to (100, 100) with no
    // query in between. Both places are probed, since a leftover could sit at either.
    EXPECT_EQ(Physics2D::OverlapPoint({100, 100}, out, 2), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -8.5f}, out, 2), 0);
}

TEST_F(PhysicsFixture, CircleCastAgainstACircle) {
    Circle("ball", {5, 0.5f}, 0.5f);
    RaycastHit2D hits[2];
    ASSERT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, hits, 2, 10), 1);
    // Centres one apart at contact: x = 5 - sqrt(1 - 0.25).
    EXPECT_NEAR(hits[0].distance, 5 - std::sqrt(0.75f), kEps);
    // With the centres one unit apart, the normal is simply the offset from the ball to the
    // caster, (-0.866, -0.5).
    EXPECT_NEAR(hits[0].normal.x, -std::sqrt(0.75f), 2e-3f);
    EXPECT_NEAR(hits[0].normal.y, -0.5f, 2e-3f);
}

// The fin spans x from 0.1 to 1.1 and overlaps the player's box. It would come back at distance 0
// if colliders of the same body were not left out.
TEST_F(PhysicsFixture, ColliderCastSkipsItsOwnBody) {
    GameObject* player = Object("player", {0, 0});
    player->AddComponent<BoxCollider2D>();
    Body(player->GetComponent<BoxCollider2D>(), RigidbodyType2D::Kinematic);
    Object("fin", {0.6f, 0}, 0, player)->AddComponent<BoxCollider2D>(); // same body
    auto* food = Box("food", {3, 0});
    auto* col = player->GetComponent<BoxCollider2D>();
    RaycastHit2D hits[4];
    const int n = col->Cast({1, 0}, hits, 4, 5);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].collider, food);
    // Measured from the player's own face at 0.5 to the food's at 2.5. Only the collider that
    // casts is swept: starting from the fin's front at 1.1 would give 1.4.
    EXPECT_NEAR(hits[0].distance, 2, kEps);
    // The layer matrix gives the default mask.
    Physics2D::IgnoreLayerCollision(0, 0);
    EXPECT_EQ(col->Cast({1, 0}, hits, 4, 5), 0);
}

// ---- overlaps ----

TEST_F(PhysicsFixture, OverlapCircleAndPointHonourMasksAndCapacity) {
    const int food = LayerMask::NameToLayer("Small");
    auto* a = Circle("a", {1, 0}, 0.5f, food);
    auto* b = Box("b", {0, 1.2f}, {1, 1}, food);
    auto* c = Box("c", {-1.2f, 0}, {1, 1});
    Box("far", {5, 5}, {1, 1}, food);
    Collider2D* out[8];
    // Sorting by address makes the comparison independent of the order in which overlaps are
    // returned, which this test does not fix.
    auto names = [&](int n) {
        std::vector<Collider2D*> v(out, out + n);
        std::sort(v.begin(), v.end());
        return v;
    };
    auto sorted = [](std::vector<Collider2D*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // The nearest points of a, b and c lie 0.5, 0.7 and 0.7 from the origin, all within the radius
    // of 1. With the mask, c drops out because it is on layer 0.
    EXPECT_EQ(names(Physics2D::OverlapCircle({0, 0}, 1, out, 8)), sorted({a, b, c}));
    EXPECT_EQ(names(Physics2D::OverlapCircle({0, 0}, 1, out, 8, LayerMask::GetMask("Small"))),
              sorted({a, b}));
    // Three shapes overlap but only two slots exist, so the count returned is the number written.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, out, 2), 2);
    // A radius of 0.4 stops short of the closest shape, which begins at 0.5.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.4f, out, 8), 0);

    // The point is about 0.22 from the circle's centre, well inside its radius of 0.5. This form
    // returns one collider or null, while the form with a buffer returns a count.
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0.1f}), a);
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0.1f}, LayerMask::GetMask("Default")), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.2f, 0}, out, 8), 1);
    EXPECT_EQ(out[0], c);
    // The box covers x from -1.7 to -0.7, so the first point is just within a corner and the
    // second misses by 0.1.
    EXPECT_TRUE(c->OverlapPoint({-1.6f, 0.4f}));
    EXPECT_FALSE(c->OverlapPoint({-1.8f, 0}));
}

// ---- placed shapes ----

struct Placement {
    const char* name;
    Vec2 pos;
    float angle;
    Vec2 scale;
    Vec2 offset;
    // World points that must lie in the placed box, and points that must not. The outside ones
    // often mark where the box would be if one part of the placement were ignored.
    std::vector<Vec2> inside, outside;
};

class PlacedBox : public PhysicsFixture, public ::testing::WithParamInterface<Placement> {};

// The offset is local to the object: it is scaled first, then turned, then moved with the
// position. The setters run after the collider exists, so the test also covers changes made to a
// live shape.
TEST_P(PlacedBox, PointTestsFollowTheTransform) {
    const Placement& p = GetParam();
    auto* c = Box("b", p.pos, {2, 1});
    c->SetOffset(p.offset);
    c->transform().SetLocalEulerAngles({0, 0, p.angle});
    c->transform().SetLocalScale({p.scale.x, p.scale.y, 1});
    for (Vec2 q : p.inside)
        EXPECT_TRUE(c->OverlapPoint(q)) << p.name << " " << q.x << "," << q.y;
    for (Vec2 q : p.outside)
        EXPECT_FALSE(c->OverlapPoint(q)) << p.name << " " << q.x << "," << q.y;
}

// In "mirrored turned" the offset (1, 1) becomes (1, -1) by the scale and (1, 1) by the quarter
// turn. The box's long side then stands upright, covering x 0.5 to 1.5 and y 0 to 2. The outside
// points (-1, 1) and (1, -1) are where the centre would land without the mirroring or without the
// turn.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PlacedBox,
    ::testing::Values(
        // A 2x1 box.
        Placement{"plain", {0, 0}, 0, {1, 1}, {}, {{0.9f, 0.4f}}, {{1.1f, 0}, {0, 0.6f}}},
        Placement{"moved", {5, -2}, 0, {1, 1}, {}, {{5.9f, -2}}, {{0, 0}}},
        Placement{"offset", {0, 0}, 0, {1, 1}, {2, 0}, {{2.9f, 0}}, {{0, 0}}},
        Placement{"turned", {0, 0}, 90, {1, 1}, {}, {{0, 0.9f}}, {{0.9f, 0}}},
        Placement{"turned offset", {0, 0}, 90, {1, 1}, {2, 0}, {{0, 2.9f}}, {{2, 0}}},
        Placement{"scaled", {0, 0}, 0, {2, 3}, {}, {{1.9f, 1.4f}}, {{2.1f, 0}, {0, 1.6f}}},
        Placement{"mirrored x", {0, 0}, 0, {-1, 1}, {2, 0}, {{-2.9f, 0}}, {{2, 0}}},
        Placement{"mirrored y", {0, 0}, 0, {1, -1}, {0, 1}, {{0, -1.4f}}, {{0, 1}}},
        Placement{"mirrored turned",
                  {0, 0},
                  90,
                  {1, -1},
                  {1, 1},
                  {{1, 1}, {1, 1.9f}},
                  {{-1, 1}, {1, -1}, {1.6f, 1}}}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in generated test names, so "turned offset" becomes
        // "turned_offset". The names must also differ from each other.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(PhysicsFixture, ChildShapesFollowParentTurnAndScale) {
    GameObject* parent = Object("parent", {10, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = Object("child", {1, 0}, 0, parent); // world (10, 2)
    auto* c = child->AddComponent<CircleCollider2D>();
    c->SetRadius(0.5f); // world radius 1
    EXPECT_TRUE(c->OverlapPoint({10, 2.9f}));
    EXPECT_FALSE(c->OverlapPoint({10, 3.1f}));
    // The circle has its centre at (10, 2) and a radius of 1, so the bounds run from 9 to 11 in x
    // and from 1 to 3 in y.
    const Rect r = c->bounds();
    EXPECT_NEAR(r.xMin(), 9, 1e-4f);
    EXPECT_NEAR(r.yMax(), 3, 1e-4f);
    // Moving the parent moves the child's shape.
    parent->transform().SetPosition({0, 0, 0});
    // The offset of (0, 2) from the parent is unchanged, so the centre is now exactly here and the
    // old place is empty.
    EXPECT_TRUE(c->OverlapPoint({0, 2}));
    EXPECT_FALSE(c->OverlapPoint({10, 2}));
}

TEST_F(PhysicsFixture, ConcavePolygonIsHollowWhereItShouldBe) {
    // An L shape: the notch at the upper right is empty.
    auto* c = Object("l", {0, 0})->AddComponent<PolygonCollider2D>();
    // Local points in order round the outline. The corner at (1, 1) turns inward and makes the
    // shape concave.
    c->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(c->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(c->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(c->OverlapPoint({1.5f, 1.5f}));
    RaycastHit2D hits[2];
    // A thin box sliding down through the notch lands on the lower arm at y = 1.
    ASSERT_EQ(Physics2D::BoxCast({1.5f, 3}, {0.2f, 0.2f}, 0, {0, -1}, hits, 2, 5), 1);
    // The box's lower face falls from 2.9 to 1. It spans x from 1.4 to 1.6, clear of the tall arm
    // that ends at 1. A shape filled out to its convex hull would stop it earlier, at about y =
    // 1.6.
    EXPECT_NEAR(hits[0].distance, 1.9f, kEps);
}

// ---- edges ----

TEST_F(PhysicsFixture, EdgeChainAsWaterSurface) {
    const int water = LayerMask::NameToLayer("Surface");
    auto* surface = Object("surface", {0, 10}, water)->AddComponent<EdgeCollider2D>();
    // The points are local to an object at y = 10, so the ends are at world height 10 and the peak
    // at 11.
    surface->SetPoints({{-5, 0}, {0, 1}, {5, 0}});
    RaycastHit2D hits[4];
    // The fish swims up into the surface from below the peak.
    ASSERT_EQ(
        Physics2D::BoxCast({0, 8}, {1, 1}, 0, {0, 1}, hits, 4, 10, LayerMask::GetMask("Surface")),
        1);
    EXPECT_EQ(hits[0].collider, surface);
    // Its top corners meet the two slopes at y = 10.9.
    EXPECT_NEAR(hits[0].distance, 2.4f, kEps);
    EXPECT_LT(hits[0].normal.y, 0); // facing the fish below

    // Points changed at run time (the wave moves) are picked up before the next query.
    surface->SetPoints({{-5, -3}, {5, -3}});
    ASSERT_EQ(Physics2D::BoxCast({0, 5}, {1, 1}, 0, {0, 1}, hits, 4, 10), 1);
    EXPECT_NEAR(hits[0].distance, 1.5f, kEps);

    // A falling ball lands on it.
    auto* ball = Circle("ball", {0, 7.45f}, 0.5f);
    Body(ball, RigidbodyType2D::Dynamic)->velocity = {0, -1};
    Record(ball);
    Fixed();
    // One step gives the enter call alone, with no stay call beside it. The normal points up, from
    // the surface towards the ball that received the call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "CollisionEnter");
    EXPECT_NEAR(calls[0].normal.y, 1, 1e-3f);
}

// ---- distance and bounds ----

TEST_F(PhysicsFixture, DistanceBetweenColliders) {
    auto* a = Box("a", {0, 0});
    auto* b = Circle("b", {3, 0}, 0.5f);
    auto* c = Box("c", {0.5f, 0});
    EXPECT_NEAR(a->Distance(*b), 2, 1e-4f);
    // The closest points are the box's right face at 0.5 and the circle's left side at 2.5. The
    // normal runs from the first collider to the second, so swapping the arguments would flip it.
    const ColliderDistance2D d = Physics2D::Distance(*a, *b);
    ASSERT_TRUE(d.isValid);
    EXPECT_NEAR(d.pointA.x, 0.5f, 1e-4f);
    EXPECT_NEAR(d.pointB.x, 2.5f, 1e-4f);
    EXPECT_NEAR(d.normal.x, 1, 1e-4f);
    // Overlapping shapes give exactly 0, not a depth.
    EXPECT_EQ(a->Distance(*c), 0);
    c->SetEnabled(false);
    // A disabled collider has no distance to measure. The negative value marks that and must be
    // told apart from the 0 of an overlap. The structured form says the same through isValid.
    EXPECT_LT(a->Distance(*c), 0);
    EXPECT_FALSE(Physics2D::Distance(*a, *c).isValid);
    EXPECT_EQ(c->bounds().size(), (Vec2{0, 0}));
    const Rect r = a->bounds();
    EXPECT_EQ(r.min(), (Vec2{-0.5f, -0.5f}));
    EXPECT_EQ(r.max(), (Vec2{0.5f, 0.5f}));
}

TEST_F(PhysicsFixture, TheWorldLivesWithItsSceneNotWithProcessState) {
    auto* box = Box("box", {0, 0});
    // The reset comes after the box is placed, so a world held in process-wide state would have
    // lost it by the time of the query.
    StaticReset::ResetAll(); // settings and other process-wide state go back to defaults
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
}

// Uses a bare scene in which no collider is ever made. Queries must still return zero or null, and
// the step at the end must run with nothing to simulate.
TEST(PhysicsNoWorld, QueriesBeforeAnyColliderAreEmpty) {
    Scene scene;
    RaycastHit2D hits[2];
    Collider2D* out[2];
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, hits, 2), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, out, 2), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    scene.Step(0.02f);
}

} // namespace
} // namespace physics_test
