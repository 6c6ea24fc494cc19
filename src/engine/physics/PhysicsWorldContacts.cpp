/*
 * Runs the contact part of the fixed step and calls the components' collision and trigger methods.
 * OnFixedStep moves the bodies, has Sync refresh the tree, and FindContacts fills newContacts with
 * the touching pairs sorted by key. A merge with the contacts of the last step yields events,
 * which Dispatch hands to Deliver once for each collider of the pair. Callbacks may remove
 * colliders, and RemoveCollider then edits contacts and queues pendingExits, so the calls run from
 * separate lists and queued exits are flushed before and after the step's own events.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

// The contact step: bodies move, the pairs that touch are found and diffed against the last
// step, and the enter, stay and exit calls go out.

namespace engine {
namespace {

using namespace physics_detail;

// Exit calls can end further contacts and queue more exits. The cap keeps such a chain from
// looping for ever within one flush; what is left waits for the next flush.
constexpr int kMaxExitRounds = 8;

// Manifold between two parts; the normal of `wm` points from a to b.
int Collide(const ColliderPart& a, const b2Transform& xfA, const ColliderPart& b,
            const b2Transform& xfB, b2WorldManifold& wm, float* separations) {
    b2Manifold m;
    m.pointCount = 0;
    bool swapped = false;
    using K = PartKind;
    if (a.kind == K::Polygon && b.kind == K::Polygon) {
        b2CollidePolygons(&m, &a.polygon, xfA, &b.polygon, xfB);
    } else if (a.kind == K::Polygon && b.kind == K::Circle) {
        b2CollidePolygonAndCircle(&m, &a.polygon, xfA, &b.circle, xfB);
    } else if (a.kind == K::Circle && b.kind == K::Polygon) {
        // Box2D wants the polygon first, and the edge first in the edge cases below, so the
        // arguments are exchanged and `swapped` remembers it.
        b2CollidePolygonAndCircle(&m, &b.polygon, xfB, &a.circle, xfA);
        swapped = true;
    } else if (a.kind == K::Circle && b.kind == K::Circle) {
        b2CollideCircles(&m, &a.circle, xfA, &b.circle, xfB);
    } else if (a.kind == K::Edge && b.kind == K::Circle) {
        b2CollideEdgeAndCircle(&m, &a.edge, xfA, &b.circle, xfB);
    } else if (a.kind == K::Circle && b.kind == K::Edge) {
        b2CollideEdgeAndCircle(&m, &b.edge, xfB, &a.circle, xfA);
        swapped = true;
    } else if (a.kind == K::Edge && b.kind == K::Polygon) {
        b2CollideEdgeAndPolygon(&m, &a.edge, xfA, &b.polygon, xfB);
    } else if (a.kind == K::Polygon && b.kind == K::Edge) {
        b2CollideEdgeAndPolygon(&m, &b.edge, xfB, &a.polygon, xfA);
        swapped = true;
    }
    // Two edges have no area to collide with; Box2D has no manifold for them either.
    if (m.pointCount == 0) return 0;
    // The manifold is stored relative to the shape passed first, so transforms and radii must come
    // in that same order. The normal then points from b to a and is negated to keep the a to b
    // rule.
    if (swapped)
        wm.Initialize(&m, xfB, b.shape().m_radius, xfA, a.shape().m_radius);
    else
        wm.Initialize(&m, xfA, a.shape().m_radius, xfB, b.shape().m_radius);
    if (swapped) wm.normal = -wm.normal;
    for (int i = 0; i < m.pointCount; ++i)
        separations[i] = wm.separations[i];
    return m.pointCount;
}

} // namespace

// ---- the fixed step ----

void PhysicsWorld::MoveBodies() {
    const float dt = Time::fixedDeltaTime();
    for (Rigidbody2D* b : bodies) {
        if (!b) continue; // a hole left while the scene goes
        if (!b->simulated || b->bodyType == RigidbodyType2D::Static) {
            // Drops the target so that a body switched back on later does not jump to an old
            // place.
            b->m_hasMoveTarget = false;
            continue;
        }
        Transform& t = b->transform();
        // A move target wins over velocity for this step and is used up by it. Otherwise velocity
        // is scaled by the step: 3 units per second over 0.02 s moves the body 0.06. Both ways
        // keep z.
        if (b->m_hasMoveTarget) {
            b->m_hasMoveTarget = false;
            const Vec3 p = t.position();
            t.SetPosition({b->m_moveTarget.x, b->m_moveTarget.y, p.z});
        } else if (b->velocity != Vec2{}) {
            const Vec3 p = t.position();
            t.SetPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
        }
        if (b->angularVelocity != 0) {
            Vec3 e = t.localEulerAngles();
            e.z += b->angularVelocity * dt;
            t.SetLocalEulerAngles(e);
        }
    }
}

void PhysicsWorld::OnFixedStep() {
    FlushPendingExits();
    MoveBodies();
    // Must follow MoveBodies and precede FindContacts, which reads the part boxes and transforms
    // refreshed here.
    Sync();
    FindContacts();

    // Merge the new sorted list against the last one.
    events.clear();
    size_t i = 0, j = 0;
    // Both lists are sorted by key, so one pass sorts out the pairs. With old keys 5 and 8 and new
    // keys 5 and 9, the result is a stay for 5, an exit for 8 and an enter for 9.
    while (i < contacts.size() || j < newContacts.size()) {
        const bool oldOnly = j == newContacts.size() ||
                             (i < contacts.size() && contacts[i].key < newContacts[j].key);
        const bool newOnly =
            !oldOnly && (i == contacts.size() || newContacts[j].key < contacts[i].key);
        if (oldOnly) {
            PushExit(events, contacts[i++]);
        } else if (newOnly) {
            newContacts[j].kind = EventKind::Enter;
            newContacts[j].announced = false;
            events.push_back(newContacts[j++]);
        } else {
            if (contacts[i].trigger != newContacts[j].trigger) {
                // A collider turned into a trigger (or back): the old kind of contact ends.
                PushExit(events, contacts[i]);
                newContacts[j].kind = EventKind::Enter;
                newContacts[j].announced = false;
            } else {
                newContacts[j].kind = EventKind::Stay;
                // Carried over because RemoveCollider queues an exit only for announced pairs.
                newContacts[j].announced = contacts[i].announced;
            }
            events.push_back(newContacts[j]);
            ++i;
            ++j;
        }
    }
    // Swapped before any call goes out: Dispatch marks announced pairs in `contacts`, and
    // RemoveCollider looks there for pairs to end.
    contacts.swap(newContacts);
    newContacts.clear();

    Dispatch(events);
    events.clear();
    FlushPendingExits();
}

void PhysicsWorld::FindContacts() {
    candidates.clear();
    for (size_t si = 0; si < slots.size(); ++si) {
        const Entry& a = slots[si];
        // Only colliders on a moving body search the tree, so two static ones never become
        // candidates.
        if (!a.collider || !NonStaticBody(a) || !Participates(a)) continue;
        const int i = static_cast<int>(si);
        for (int p = 0; p < a.partCount; ++p) {
            const b2AABB& box = a.parts[p].aabb;
            QueryTree(tree, box, [&](int32 proxy) {
                int j, q;
                DecodeProxy(tree.GetUserData(proxy), j, q);
                if (j == i) return true;
                const Entry& b = slots[j];
                // The tree keeps enlarged boxes, so the parts' own boxes are compared again.
                // Returning true keeps the query going.
                if (!b2TestOverlap(box, b.parts[q].aabb)) return true;
                if (!Participates(b) || !PairReports(a, b)) return true;
                candidates.push_back(PairKey(i, j));
                return true;
            });
        }
    }
    // Two moving colliders find each other from both sides, and several parts can hit the same
    // pair, but PairKey puts the lower slot first: slots 5 and 2 give the same key as 2 and 5.
    // Sorting lets unique drop the repeats and gives the order the merge relies on.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    newContacts.clear();
    for (uint64_t key : candidates) {
        const int a = static_cast<int>(key >> 32);
        const int b = static_cast<int>(key & 0xffffffffu);
        const Entry& ea = slots[a];
        const Entry& eb = slots[b];
        const bool trigger = ea.collider->isTrigger || eb.collider->isTrigger;
        newContacts.emplace_back();
        Contact& c = newContacts.back();
        // Narrow writes straight into the new entry, which is taken off again when the shapes do
        // not touch.
        if (!Narrow(ea, eb, trigger, c)) {
            newContacts.pop_back();
            continue;
        }
        c.key = key;
        c.a = a;
        c.b = b;
        c.trigger = trigger;
        c.ra = ea.ref;
        c.rb = eb.ref;
    }
}

bool PhysicsWorld::Narrow(const Entry& a, const Entry& b, bool trigger, Contact& out) const {
    float best = b2_maxFloat;
    bool touching = false;
    for (int pa = 0; pa < a.partCount; ++pa) {
        const ColliderPart& A = a.parts[pa];
        for (int pb = 0; pb < b.partCount; ++pb) {
            const ColliderPart& B = b.parts[pb];
            if (!b2TestOverlap(A.aabb, B.aabb)) continue;
            if (trigger) {
                // One overlapping pair of parts is enough for a trigger, and no points are kept.
                // This test also finds two crossing edges, for which Collide returns nothing.
                if (b2TestOverlap(&A.shape(), 0, &B.shape(), 0, a.xf, b.xf)) {
                    out.pointCount = 0;
                    return true;
                }
                continue;
            }
            b2WorldManifold wm;
            float sep[b2_maxManifoldPoints] = {};
            const int n = Collide(A, a.xf, B, b.xf, wm, sep);
            if (n == 0) continue;
            // Keep the deepest piece when several parts touch.
            const float deepest = n == 2 ? std::min(sep[0], sep[1]) : sep[0];
            // Separation is negative in overlap, so the smallest is the deepest: -0.3 replaces
            // -0.1. On a tie the earlier pair of parts stays.
            if (touching && deepest >= best) continue;
            touching = true;
            best = deepest;
            out.pointCount = n;
            for (int k = 0; k < n; ++k)
                out.points[k] = {FromB2(wm.points[k]), FromB2(wm.normal), sep[k]};
        }
    }
    return touching;
}

void PhysicsWorld::PushExit(std::vector<Contact>& list, const Contact& ended) {
    // An ended contact has no points left to report.
    Contact& out = list.emplace_back(ended);
    out.kind = EventKind::Exit;
    out.pointCount = 0;
}

bool PhysicsWorld::StillPaired(const Contact& ev) const {
    // Liveness is checked before the references are followed. A disabled collider has no slot, so
    // it fails the comparison.
    return ev.ra.alive() && ev.rb.alive() && SlotOf(*ev.ra) == ev.a && SlotOf(*ev.rb) == ev.b;
}

void PhysicsWorld::Dispatch(std::vector<Contact>& list) {
    for (size_t k = 0; k < list.size(); ++k) {
        const Contact& ev = list[k];
        // A collider that left during earlier calls of this step gets no enter or stay for
        // it; its exit is already queued if the pair had been announced.
        if (ev.kind != EventKind::Exit && !StillPaired(ev)) continue;
        if (ev.kind == EventKind::Enter) {
            // Looked up by key because earlier callbacks may have erased entries; erasing keeps
            // the order the binary search needs. The mark is set before delivery, so a receiver
            // that disables its collider during the enter call still gets an exit queued.
            auto it = std::lower_bound(contacts.begin(), contacts.end(), ev.key,
                                       [](const Contact& c, uint64_t v) { return c.key < v; });
            if (it != contacts.end() && it->key == ev.key) it->announced = true;
        }
        Deliver(ev, true);
        Deliver(ev, false);
    }
}

void PhysicsWorld::FlushPendingExits() {
    for (int round = 0; round < kMaxExitRounds && !pendingExits.empty(); ++round) {
        // The batch is moved aside first, so exits queued by these calls collect in pendingExits
        // for the next round instead of changing the list being walked.
        exitBatch.swap(pendingExits);
        pendingExits.clear();
        Dispatch(exitBatch);
        exitBatch.clear();
    }
}

namespace {

// Calls go to enabled components of an active object, in component order. The count is taken
// first so components added by a callback wait for the next event.
template <class F> void SendTo(GameObject& go, F&& call) {
    const auto& comps = go.Components();
    const size_t n = comps.size();
    // The size is read again on each turn in case a callback removed components, and the active
    // check is repeated in case one switched the object off.
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        if (!go.activeInHierarchy()) return;
        Component* c = comps[i].get();
        if (c->isActiveAndEnabled()) call(*c);
    }
}

} // namespace

void PhysicsWorld::Deliver(const Contact& ev, bool toA) {
    Collider2D* self = (toA ? ev.ra : ev.rb).get();
    if (!self) return;
    Collider2D* other = (toA ? ev.rb : ev.ra).get();
    GameObject& go = self->gameObject();
    if (!go.activeInHierarchy()) return;
    Rigidbody2D* body = self->attachedRigidbody();
    // Null when the body sits on the collider's own object, whose components would otherwise be
    // called twice.
    GameObject* bodyGo = body && &body->gameObject() != &go ? &body->gameObject() : nullptr;

    if (ev.trigger) {
        // A trigger call needs the other collider; one already destroyed gets no exit call.
        if (!other) return;
        auto call = [&](Component& c) {
            switch (ev.kind) {
            case EventKind::Enter:
                c.OnTriggerEnter2D(*other);
                break;
            case EventKind::Stay:
                c.OnTriggerStay2D(*other);
                break;
            case EventKind::Exit:
                c.OnTriggerExit2D(*other);
                break;
            }
        };
        SendTo(go, call);
        if (bodyGo) SendTo(*bodyGo, call);
        return;
    }

    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other ? other->attachedRigidbody() : nullptr;
    col.gameObject = other ? &other->gameObject() : nullptr;
    const Vec2 vSelf = body ? body->velocity : Vec2{};
    const Vec2 vOther = col.rigidbody ? col.rigidbody->velocity : Vec2{};
    // A receiver moving at (2, 0) into a collider without a body sees (-2, 0).
    col.relativeVelocity = vOther - vSelf;
    col.contactCount = ev.pointCount;
    for (int k = 0; k < ev.pointCount; ++k) {
        col.contacts[k] = ev.points[k];
        // Stored normals point from a to b; each receiver sees them pointing at itself.
        if (toA) col.contacts[k].normal = -col.contacts[k].normal;
    }
    auto call = [&](Component& c) {
        switch (ev.kind) {
        case EventKind::Enter:
            c.OnCollisionEnter2D(col);
            break;
        case EventKind::Stay:
            c.OnCollisionStay2D(col);
            break;
        case EventKind::Exit:
            c.OnCollisionExit2D(col);
            break;
        }
    };
    SendTo(go, call);
    if (bodyGo) SendTo(*bodyGo, call);
}

} // namespace engine
