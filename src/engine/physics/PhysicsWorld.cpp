#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

std::unique_ptr<PhysicsWorld> g_world;

const bool kWorldReset = StaticReset::Register([] { g_world.reset(); });

// Casts longer than this are cut: float precision along the sweep is gone well before it.
constexpr float kMaxCastDistance = 1e5f;
// A sweep stops when the gap left is below this.
constexpr float kCastTolerance = 1e-4f;
// Box2D's shape cast keeps a skin of about three slops; shapes closer than this at the start
// are swept by our own refinement instead.
constexpr float kCastSkin = 4 * b2_linearSlop;
constexpr int kMaxRefineSteps = 32;
constexpr int kMaxExitRounds = 8;
constexpr int kPartBits = 16;

void* EncodeProxy(int slot, int part) {
    FF_ASSERT(part < (1 << kPartBits), "collider has too many parts");
    return reinterpret_cast<void*>((static_cast<uintptr_t>(slot) << kPartBits) |
                                   static_cast<uintptr_t>(part));
}

void DecodeProxy(void* data, int& slot, int& part) {
    const auto v = reinterpret_cast<uintptr_t>(data);
    slot = static_cast<int>(v >> kPartBits);
    part = static_cast<int>(v & ((uintptr_t{1} << kPartBits) - 1));
}

uint64_t PairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b);
}

template <class F> struct TreeQuery {
    F& fn;
    bool QueryCallback(int32 proxy) { return fn(proxy); }
};

template <class F> void QueryTree(const b2DynamicTree& tree, const b2AABB& box, F fn) {
    TreeQuery<F> q{fn};
    tree.Query(&q, box);
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// A point for Box2D's shape tests: a circle of no radius at p, placed by kIdentity.
b2CircleShape PointShape(Vec2 p) {
    b2CircleShape at;
    at.m_radius = 0;
    at.m_p = ToB2(p);
    return at;
}
const b2Transform kIdentity{b2Vec2(0, 0), b2Rot(0)};

bool ScaleDiffers(Vec2 a, Vec2 b) {
    auto off = [](float x, float y) {
        return std::fabs(x - y) > 1e-5f * std::max(1.0f, std::fabs(x));
    };
    return off(a.x, b.x) || off(a.y, b.y);
}

// Whether a box swept by `move` ever overlaps another box: per axis the times of overlap form
// an interval, and the sweep meets the box when the intervals share a moment in [0, 1].
bool SweptBoxesMeet(const b2AABB& caster, b2Vec2 move, const b2AABB& box) {
    float t0 = 0, t1 = 1;
    const float lo[2] = {box.lowerBound.x - caster.upperBound.x,
                         box.lowerBound.y - caster.upperBound.y};
    const float hi[2] = {box.upperBound.x - caster.lowerBound.x,
                         box.upperBound.y - caster.lowerBound.y};
    const float m[2] = {move.x, move.y};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(m[k]) < 1e-12f) {
            if (lo[k] > 0 || hi[k] < 0) return false;
            continue;
        }
        float a = lo[k] / m[k], b = hi[k] / m[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

b2DistanceOutput ShapeDistance(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                               const b2Transform& xfB) {
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    in.transformA = xfA;
    in.transformB = xfB;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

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

// ---- lifetime ----

PhysicsWorld& PhysicsWorld::Get() {
    (void)kWorldReset;
    Scene* s = Scene::Current();
    FF_ASSERT(s != nullptr, "physics needs a scene");
    if (!g_world) {
        g_world = std::make_unique<PhysicsWorld>(*s);
        s->AddSystem(g_world.get());
    }
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Find() {
    return g_world.get();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene(scene) {
    slots.reserve(kSlotBatch);
    freeSlots.reserve(kSlotBatch);
    bodies.reserve(256);
    candidates.reserve(1024);
    contacts.reserve(256);
    newContacts.reserve(256);
    events.reserve(256);
    pendingExits.reserve(64);
    exitBatch.reserve(64);
    hits.reserve(64);
    castScratch.reserve(16);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene is still there when a reset happens mid-run; during its teardown it is not.
    if (Scene::Current() == &scene) scene.RemoveSystem(this);
    for (Entry& e : slots) {
        if (!e.collider || !e.ref.alive()) continue;
        e.collider->m_slot = -1;
        e.collider->m_body = nullptr;
    }
    for (Rigidbody2D* b : bodies)
        b->m_registered = false;
}

int PhysicsWorld::SlotOf(const Collider2D& c) const {
    const int s = c.m_slot;
    if (s < 0 || s >= static_cast<int>(slots.size()) || slots[s].collider != &c) return -1;
    return s;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (SlotOf(c) >= 0) return;
    if (freeSlots.empty()) GrowSlots();
    const int s = freeSlots.back();
    freeSlots.pop_back();
    Entry& e = slots[s];
    e.collider = &c;
    e.xform = &c.transform();
    e.ref = Ref<Collider2D>(&c);
    e.stamp = 0;
    e.chain = 0;
    e.bodyGen = 0;
    e.built = false;
    e.partCount = 0;
    e.mark = 0;
    c.m_slot = s;
    Bind(e);
    syncedStamp = 0; // the next pass places the newcomer
}

void PhysicsWorld::GrowSlots() {
    // Slots come in batches, each with room for a one-part shape, so colliders that join the
    // world in a round reuse them instead of allocating one by one. The lowest new slot is
    // handed out first, as if the slots were made one at a time.
    const size_t from = slots.size();
    const size_t add = std::max(kSlotBatch, from / 2);
    slots.resize(from + add);
    for (size_t i = from; i < from + add; ++i) slots[i].parts.reserve(1);
    for (size_t i = from + add; i-- > from;) freeSlots.push_back(static_cast<int>(i));
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    const int s = SlotOf(c);
    c.m_slot = -1;
    c.m_body = nullptr;
    if (s < 0) return;
    // Its contacts end now; the calls go out after the current ones (or next fixed step).
    for (const Contact& k : contacts) {
        if ((k.a != s && k.b != s) || !k.announced) continue;
        PushExit(pendingExits, k);
    }
    std::erase_if(contacts, [s](const Contact& k) { return k.a == s || k.b == s; });
    Entry& e = slots[s];
    for (ColliderPart& p : e.parts) {
        if (p.proxy != b2_nullNode) tree.DestroyProxy(p.proxy);
        p.proxy = b2_nullNode;
    }
    e.collider = nullptr;
    e.xform = nullptr;
    e.ref.reset();
    e.body = nullptr;
    e.partCount = 0;
    e.built = false;
    freeSlots.push_back(s);
}

void PhysicsWorld::AddBody(Rigidbody2D& b) {
    if (b.m_registered) return;
    b.m_registered = true;
    bodies.push_back(&b);
    ++bodyGen;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& b) {
    if (!b.m_registered) return;
    b.m_registered = false;
    std::erase(bodies, &b);
    ++bodyGen;
}

void PhysicsWorld::ForgetBody(Rigidbody2D& b) {
    RemoveBody(b);
    for (Entry& e : slots) {
        if (!e.collider || e.body != &b) continue;
        e.body = nullptr;
        e.collider->m_body = nullptr;
        e.bodyGen = 0;
    }
}

void PhysicsWorld::Bind(Entry& e) {
    Rigidbody2D* b = e.collider->gameObject().GetComponentInParent<Rigidbody2D>();
    e.body = b;
    e.collider->m_body = b;
    e.bodyGen = bodyGen;
}

bool PhysicsWorld::Participates(const Entry& e) const {
    return e.collider && (!e.body || (e.body->m_registered && e.body->simulated));
}

Rigidbody2D* PhysicsWorld::NonStaticBody(const Entry& e) {
    return e.body && e.body->bodyType != RigidbodyType2D::Static ? e.body : nullptr;
}

bool PhysicsWorld::PairReports(const Entry& a, const Entry& b) const {
    if (a.body && a.body == b.body) return false;
    Rigidbody2D* ba = NonStaticBody(a);
    Rigidbody2D* bb = NonStaticBody(b);
    if (!ba && !bb) return false;
    const int la = a.collider->gameObject().layer;
    const int lb = b.collider->gameObject().layer;
    if ((Physics2D::GetLayerCollisionMask(la) & Layers::Bit(lb)) == 0) return false;
    if (a.collider->isTrigger || b.collider->isTrigger) return true;
    if ((ba && ba->bodyType == RigidbodyType2D::Dynamic) ||
        (bb && bb->bodyType == RigidbodyType2D::Dynamic))
        return true;
    return (ba && ba->useFullKinematicContacts) || (bb && bb->useFullKinematicContacts);
}

bool PhysicsWorld::QueryAccepts(const Entry& e, uint32_t layerMask) const {
    if (!Participates(e)) return false;
    if ((layerMask & Layers::Bit(e.collider->gameObject().layer)) == 0) return false;
    return Physics2D::queriesHitTriggers || !e.collider->isTrigger;
}

// ---- keeping the tree in step with the scene ----

void PhysicsWorld::Sync() {
    // When no transform anywhere changed since the last pass only shape fields need a look.
    const bool placement = Transform::LatestStamp() != syncedStamp || bodyGen != syncedBodyGen;
    for (Entry& e : slots)
        if (e.collider) SyncEntry(e, placement);
    syncedStamp = Transform::LatestStamp();
    syncedBodyGen = bodyGen;
}

void PhysicsWorld::SyncEntry(Entry& e, bool placement) {
    Collider2D& c = *e.collider;
    if (!placement) {
        if (e.built && c.offset == e.builtOffset && !c.ShapeChanged()) return;
        e.stamp = 0; // reshape below, with a fresh look at the placement
    }
    const Transform& t = *e.xform;
    // One walk up the parents gives both the newest change stamp and the chain's identity;
    // the body is looked up again only when bodies came or went or the chain changed.
    uint64_t stamp = 0;
    uintptr_t chain = 0;
    for (const Transform* p = &t; p; p = p->parent()) {
        stamp = std::max(stamp, p->changeStamp());
        chain = chain * 31 + reinterpret_cast<uintptr_t>(p);
    }
    const bool moved = stamp != e.stamp;
    if (chain != e.chain || e.bodyGen != bodyGen) {
        Bind(e);
        e.chain = chain;
    }
    bool reshape = !e.built || c.offset != e.builtOffset || c.ShapeChanged();
    if (!moved && !reshape) return;
    if (moved) {
        e.stamp = stamp;
        // The placement as a 2D affine map: the x axis gives rotation and x scale, the sign of
        // the cross product tells a mirrored map.
        const Vec3 o = t.position();
        const Quat r = t.rotation();
        const Vec3 ls = t.lossyScale();
        const Vec3 ax = r * Vec3{ls.x, 0, 0};
        const Vec3 ay = r * Vec3{0, ls.y, 0};
        const Vec2 ex{ax.x, ax.y};
        const Vec2 ey{ay.x, ay.y};
        const float sx = ex.Length();
        float angle = 0;
        Vec2 scale{sx, ey.Length()};
        if (sx > 1e-9f) {
            angle = std::atan2(ex.y, ex.x);
            scale.y = (ex.x * ey.y - ex.y * ey.x) / sx;
        }
        if (ScaleDiffers(scale, e.scale)) {
            e.scale = scale;
            reshape = true;
        }
        e.xf.Set({o.x, o.y}, angle);
    }
    if (reshape) {
        ShapeBuilder builder(e.parts, e.scale);
        c.BuildShape(builder);
        const size_t n = builder.count();
        for (size_t i = n; i < e.parts.size(); ++i) {
            if (e.parts[i].proxy != b2_nullNode) tree.DestroyProxy(e.parts[i].proxy);
            e.parts[i].proxy = b2_nullNode;
        }
        e.partCount = static_cast<int>(n);
        e.builtOffset = c.offset;
        e.built = true;
    }
    UpdateProxies(e);
}

void PhysicsWorld::UpdateProxies(Entry& e) {
    const int slot = static_cast<int>(&e - slots.data());
    for (int i = 0; i < e.partCount; ++i) {
        ColliderPart& p = e.parts[i];
        const b2AABB old = p.aabb;
        p.shape().ComputeAABB(&p.aabb, e.xf, 0);
        if (p.proxy == b2_nullNode) {
            p.proxy = tree.CreateProxy(p.aabb, EncodeProxy(slot, i));
        } else {
            const b2Vec2 moved = p.aabb.GetCenter() - old.GetCenter();
            tree.MoveProxy(p.proxy, p.aabb, moved);
        }
    }
}

// ---- the fixed step ----

void PhysicsWorld::MoveBodies() {
    const float dt = Time::fixedDeltaTime();
    for (Rigidbody2D* b : bodies) {
        if (!b->simulated || b->bodyType == RigidbodyType2D::Static) {
            b->m_hasMoveTarget = false;
            continue;
        }
        Transform& t = b->transform();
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
    Sync();
    FindContacts();

    // Merge the new sorted list against the last one.
    events.clear();
    size_t i = 0, j = 0;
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
                newContacts[j].announced = contacts[i].announced;
            }
            events.push_back(newContacts[j]);
            ++i;
            ++j;
        }
    }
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
        if (!a.collider || !NonStaticBody(a) || !Participates(a)) continue;
        const int i = static_cast<int>(si);
        for (int p = 0; p < a.partCount; ++p) {
            const b2AABB& box = a.parts[p].aabb;
            QueryTree(tree, box, [&](int32 proxy) {
                int j, q;
                DecodeProxy(tree.GetUserData(proxy), j, q);
                if (j == i) return true;
                const Entry& b = slots[j];
                if (!b2TestOverlap(box, b.parts[q].aabb)) return true;
                if (!Participates(b) || !PairReports(a, b)) return true;
                candidates.push_back(PairKey(i, j));
                return true;
            });
        }
    }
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
    return ev.ra.alive() && ev.rb.alive() && SlotOf(*ev.ra) == ev.a && SlotOf(*ev.rb) == ev.b;
}

void PhysicsWorld::Dispatch(std::vector<Contact>& list) {
    for (size_t k = 0; k < list.size(); ++k) {
        const Contact& ev = list[k];
        // A collider that left during earlier calls of this step gets no enter or stay for
        // it; its exit is already queued if the pair had been announced.
        if (ev.kind != EventKind::Exit && !StillPaired(ev)) continue;
        if (ev.kind == EventKind::Enter) {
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

// ---- queries ----

int PhysicsWorld::Cast(std::span<const CastShape> caster, Vec2 origin, Vec2 direction,
                       float distance, uint32_t layerMask, const Collider2D* ignore,
                       RaycastHit2D* results, int capacity) {
    if (!results || capacity <= 0 || caster.empty()) return 0;
    Sync();
    return CastSynced(caster, origin, direction, distance, layerMask, ignore, results, capacity);
}

int PhysicsWorld::CastSynced(std::span<const CastShape> caster, Vec2 origin, Vec2 direction,
                             float distance, uint32_t layerMask, const Collider2D* ignore,
                             RaycastHit2D* results, int capacity) {
    const Vec2 dir = direction.Normalized();
    float dist = std::isnan(distance) ? 0 : std::clamp(distance, 0.0f, kMaxCastDistance);
    if (dir == Vec2{}) dist = 0;
    const b2Vec2 move{dir.x * dist, dir.y * dist};

    b2AABB startBox;
    for (size_t i = 0; i < caster.size(); ++i) {
        b2AABB box;
        caster[i].shape->ComputeAABB(&box, caster[i].xf, 0);
        if (i == 0)
            startBox = box;
        else
            startBox.Combine(box);
    }
    b2AABB swept = startBox;
    swept.lowerBound = b2Min(startBox.lowerBound, startBox.lowerBound + move);
    swept.upperBound = b2Max(startBox.upperBound, startBox.upperBound + move);

    Rigidbody2D* ignoreBody = ignore ? ignore->attachedRigidbody() : nullptr;
    hits.clear();
    ++mark;
    QueryTree(tree, swept, [&](int32 proxy) {
        int s, p;
        DecodeProxy(tree.GetUserData(proxy), s, p);
        Entry& e = slots[s];
        if (e.collider == ignore || (ignoreBody && e.body == ignoreBody)) return true;
        if (!QueryAccepts(e, layerMask)) return true;
        const ColliderPart& part = e.parts[p];
        // A long diagonal sweep has a big box; most of what is in it is never reached.
        if (!SweptBoxesMeet(startBox, move, part.aabb)) return true;
        for (const CastShape& cs : caster) {
            RaycastHit2D h;
            if (b2TestOverlap(&part.shape(), 0, cs.shape, 0, e.xf, cs.xf)) {
                // Already inside at the start: reported at 0, facing against the sweep.
                h.point =
                    FromB2(ShapeDistance(part.shape(), e.xf, PointShape(origin), kIdentity).pointA);
                h.normal = -dir;
                h.distance = 0;
                h.centroid = origin;
            } else {
                if (dist <= 0) continue;
                float t = 0;
                Vec2 normal = -dir;
                b2ShapeCastInput in;
                in.proxyA.Set(&part.shape(), 0);
                in.proxyB.Set(cs.shape, 0);
                in.transformA = e.xf;
                in.transformB = cs.xf;
                in.translationB = move;
                b2ShapeCastOutput out;
                if (b2ShapeCast(&out, &in)) {
                    t = out.lambda * dist;
                    normal = FromB2(out.normal);
                } else if (ShapeDistance(part.shape(), e.xf, *cs.shape, cs.xf).distance >
                           kCastSkin) {
                    continue; // a clean miss
                }
                // Box2D stops a skin short of the surface (and rounded shapes a little past
                // it); close the rest of the gap by conservative advancement, which cannot
                // overshoot: the shapes are convex, so nothing is reached before the
                // separating plane.
                b2Transform at = cs.xf;
                float gap = 0;
                b2Vec2 onPart{};
                for (int k = 0; k < kMaxRefineSteps; ++k) {
                    at.p = cs.xf.p + t * b2Vec2{dir.x, dir.y};
                    const b2DistanceOutput d = ShapeDistance(part.shape(), e.xf, *cs.shape, at);
                    gap = d.distance;
                    onPart = d.pointA;
                    if (gap <= kCastTolerance) {
                        if (k == 0 && t > 0 && gap <= 0) {
                            t = 0; // the estimate went past the surface: start over
                            continue;
                        }
                        break;
                    }
                    const b2Vec2 toPart = (1.0f / gap) * (d.pointA - d.pointB);
                    const float closing = dir.x * toPart.x + dir.y * toPart.y;
                    if (closing <= 1e-6f) break;
                    normal = {-toPart.x, -toPart.y};
                    t += gap / closing;
                    if (t > dist + kCastTolerance) break;
                }
                if (gap > kCastTolerance || t > dist + kCastTolerance) continue;
                t = std::min(t, dist);
                h.point = FromB2(onPart);
                h.normal = normal.Normalized();
                h.distance = t;
                h.centroid = origin + dir * t;
            }
            h.collider = e.collider;
            h.rigidbody = e.body;
            h.fraction = dist > 0 ? h.distance / dist : 0;
            if (e.mark != mark) {
                e.mark = mark;
                e.hitIndex = static_cast<int>(hits.size());
                hits.push_back({h, s});
            } else if (h.distance < hits[e.hitIndex].hit.distance) {
                hits[e.hitIndex].hit = h;
            }
        }
        return true;
    });
    std::sort(hits.begin(), hits.end(), [](const HitRecord& x, const HitRecord& y) {
        if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
        return x.slot < y.slot;
    });
    const int n = std::min(capacity, static_cast<int>(hits.size()));
    for (int i = 0; i < n; ++i)
        results[i] = hits[i].hit;
    return n;
}

int PhysicsWorld::Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t layerMask,
                          Collider2D** results, int capacity) {
    if (!results || capacity <= 0) return 0;
    Sync();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    ++mark;
    int n = 0;
    QueryTree(tree, box, [&](int32 proxy) {
        int s, p;
        DecodeProxy(tree.GetUserData(proxy), s, p);
        Entry& e = slots[s];
        if (e.mark == mark || !QueryAccepts(e, layerMask)) return true;
        const ColliderPart& part = e.parts[p];
        if (!b2TestOverlap(box, part.aabb)) return true;
        if (!b2TestOverlap(&part.shape(), 0, &shape, 0, e.xf, xf)) return true;
        e.mark = mark;
        results[n++] = e.collider;
        return n < capacity;
    });
    return n;
}

int PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, Collider2D** results, int capacity) {
    return Overlap(PointShape(point), kIdentity, layerMask, results, capacity);
}

bool PhysicsWorld::ColliderOverlapPoint(const Collider2D& c, Vec2 point) {
    Sync();
    const int s = SlotOf(c);
    if (s < 0) return false;
    const b2CircleShape at = PointShape(point);
    const Entry& e = slots[s];
    for (int i = 0; i < e.partCount; ++i)
        if (b2TestOverlap(&e.parts[i].shape(), 0, &at, 0, e.xf, kIdentity)) return true;
    return false;
}

bool PhysicsWorld::IsTouching(const Collider2D& c, uint32_t layerMask) const {
    const int s = SlotOf(c);
    if (s < 0) return false;
    for (const Contact& k : contacts) {
        if (k.a != s && k.b != s) continue;
        const Entry& other = slots[k.a == s ? k.b : k.a];
        if (other.collider && (layerMask & Layers::Bit(other.collider->gameObject().layer)))
            return true;
    }
    return false;
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const int sa = SlotOf(a), sb = SlotOf(b);
    if (sa < 0 || sb < 0) return false;
    const uint64_t key = PairKey(sa, sb);
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                               [](const Contact& k, uint64_t v) { return k.key < v; });
    return it != contacts.end() && it->key == key;
}

bool PhysicsWorld::IsTouching(const Rigidbody2D& body, uint32_t layerMask) const {
    auto layerOf = [&](int s) { return slots[s].collider->gameObject().layer; };
    for (const Contact& k : contacts) {
        const Entry& a = slots[k.a];
        const Entry& b = slots[k.b];
        if (!a.collider || !b.collider) continue;
        if (a.body == &body && (layerMask & Layers::Bit(layerOf(k.b)))) return true;
        if (b.body == &body && (layerMask & Layers::Bit(layerOf(k.a)))) return true;
    }
    return false;
}

Rect PhysicsWorld::Bounds(const Collider2D& c) {
    Sync();
    return SyncedBounds(c);
}

Rect PhysicsWorld::SyncedBounds(const Collider2D& c) const {
    const int s = SlotOf(c);
    const Vec3 p = c.transform().position();
    if (s < 0 || slots[s].partCount == 0) return Rect(p.x, p.y, 0, 0);
    const Entry& e = slots[s];
    b2AABB box = e.parts[0].aabb;
    for (int i = 1; i < e.partCount; ++i)
        box.Combine(e.parts[i].aabb);
    return Rect::MinMaxRect(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y);
}

ColliderDistance2D PhysicsWorld::Distance(const Collider2D& a, const Collider2D& b) {
    Sync();
    ColliderDistance2D r;
    const int sa = SlotOf(a), sb = SlotOf(b);
    if (sa < 0 || sb < 0) return r;
    const Entry& ea = slots[sa];
    const Entry& eb = slots[sb];
    if (ea.partCount == 0 || eb.partCount == 0) return r;
    r.distance = b2_maxFloat;
    for (int i = 0; i < ea.partCount; ++i) {
        for (int j = 0; j < eb.partCount; ++j) {
            const b2DistanceOutput d =
                ShapeDistance(ea.parts[i].shape(), ea.xf, eb.parts[j].shape(), eb.xf);
            if (d.distance >= r.distance) continue;
            r.distance = d.distance;
            r.pointA = FromB2(d.pointA);
            r.pointB = FromB2(d.pointB);
        }
    }
    r.normal = r.distance > 0 ? (r.pointB - r.pointA).Normalized() : Vec2{};
    r.isValid = true;
    return r;
}

int PhysicsWorld::ColliderCast(const Collider2D& c, Vec2 direction, float distance,
                               uint32_t layerMask, RaycastHit2D* results, int capacity) {
    Sync();
    const int s = SlotOf(c);
    if (s < 0) return 0;
    const Entry& e = slots[s];
    castScratch.clear();
    for (int i = 0; i < e.partCount; ++i)
        castScratch.push_back({&e.parts[i].shape(), e.xf});
    if (!results || capacity <= 0 || castScratch.empty()) return 0;
    const Vec2 origin = SyncedBounds(c).center();
    return CastSynced(castScratch, origin, direction, distance, layerMask, &c, results, capacity);
}

} // namespace engine
