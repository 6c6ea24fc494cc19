#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

// Slots and registration: the world's lifetime, colliders and bodies joining and leaving, and
// the rules for who takes part in contacts and queries.

namespace engine {

// ---- lifetime ----

namespace {
// The scene's world lives in the scene's context: made by the first collider or body, gone
// with the scene, after the last of its objects.
struct WorldHolder {
    std::unique_ptr<PhysicsWorld> world;
};
} // namespace

PhysicsWorld& PhysicsWorld::Get() {
    Scene* s = Scene::Current();
    FF_ASSERT(s != nullptr, "physics needs a scene");
    std::unique_ptr<PhysicsWorld>& world = s->Context().Data<WorldHolder>().world;
    if (!world) {
        world = std::make_unique<PhysicsWorld>(*s);
        s->AddSystem(world.get());
    }
    return *world;
}

PhysicsWorld* PhysicsWorld::Find() {
    SceneContext* c = CurrentContext();
    return c ? c->Data<WorldHolder>().world.get() : nullptr;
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
    // The world goes with its scene's context, after every object: the scene no longer steps
    // it, and only colliders or bodies that outlived their scene could still point here.
    for (Entry& e : slots) {
        if (!e.collider || !e.ref.alive()) continue;
        Transform::Unwatch(*e.collider);
        e.collider->m_slot = -1;
        e.collider->m_body = nullptr;
        e.collider->m_world = nullptr;
        e.collider->m_shapeDirty = false;
    }
    for (Rigidbody2D* b : bodies)
        if (b) b->m_registered = false;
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
    c.m_world = this;
    c.m_shapeDirty = false; // built in full by the next pass
    Bind(e);
    c.transform().Watch(c);
    List(s); // the next pass places the newcomer
}

void PhysicsWorld::List(int slot) {
    Entry& e = slots[static_cast<size_t>(slot)];
    if (e.listed) return;
    e.listed = true;
    changed.push_back(slot);
}

void PhysicsWorld::GrowSlots() {
    // Slots come in batches, each with room for a one-part shape, so colliders that join the
    // world in a round reuse them instead of allocating one by one. The lowest new slot is
    // handed out first, as if the slots were made one at a time.
    const size_t from = slots.size();
    const size_t add = std::max(kSlotBatch, from / 2);
    slots.resize(from + add);
    for (size_t i = from; i < from + add; ++i)
        slots[i].parts.reserve(1);
    changed.reserve(slots.size()); // a slot is on the list at most once
    for (size_t i = from + add; i-- > from;)
        freeSlots.push_back(static_cast<int>(i));
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    const int s = SlotOf(c);
    Transform::Unwatch(c);
    c.m_slot = -1;
    c.m_body = nullptr;
    c.m_world = nullptr;
    c.m_shapeDirty = false; // its slot may stay on the list; the pass skips a free slot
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
    SetBody(e, nullptr);
    e.collider = nullptr;
    e.xform = nullptr;
    e.ref.reset();
    e.partCount = 0;
    e.built = false;
    freeSlots.push_back(s);
}

void PhysicsWorld::ShapeEdited(Collider2D& c) {
    const int s = SlotOf(c);
    if (s < 0) return;
    c.m_shapeDirty = true;
    List(s);
}

void PhysicsWorld::Moved(Collider2D& c) {
    const int s = SlotOf(c);
    if (s >= 0) List(s);
}

void PhysicsWorld::AddBody(Rigidbody2D& b) {
    if (b.m_registered) return;
    b.m_registered = true;
    b.m_bodyIndex = bodies.size();
    bodies.push_back(&b);
    ++bodyGen;
    b.transform().NotifyWatchers(); // the colliders under it belong to it now
}

void PhysicsWorld::RemoveBody(Rigidbody2D& b) {
    if (!b.m_registered) return;
    b.m_registered = false;
    if (scene.IsTearingDown()) {
        // No step runs again: leave a hole rather than close the list up for every body.
        bodies[b.m_bodyIndex] = nullptr;
    } else {
        bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(b.m_bodyIndex));
        for (size_t i = b.m_bodyIndex; i < bodies.size(); ++i)
            if (bodies[i]) bodies[i]->m_bodyIndex = i;
    }
    ++bodyGen;
    b.transform().NotifyWatchers();
}

void PhysicsWorld::ForgetBody(Rigidbody2D& b) {
    RemoveBody(b);
    // Mostly its colliders went before it (a scene's teardown forgets every body, each after
    // the colliders below it): then there is nothing to look for.
    for (size_t i = 0; b.m_boundColliders > 0 && i < slots.size(); ++i) {
        Entry& e = slots[i];
        if (!e.collider || e.body != &b) continue;
        SetBody(e, nullptr);
        e.bodyGen = 0;
    }
}

void PhysicsWorld::SetBody(Entry& e, Rigidbody2D* b) {
    if (e.body) --e.body->m_boundColliders;
    e.body = b;
    if (b) ++b->m_boundColliders;
    e.collider->m_body = b;
}

void PhysicsWorld::Bind(Entry& e) {
    SetBody(e, e.collider->gameObject().GetComponentInParent<Rigidbody2D>());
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

} // namespace engine
