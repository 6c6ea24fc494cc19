#pragma once
// Physics-internal: the scene's collision world. Game code talks to Physics2D and the
// components; only engine/physics includes this header.
//
// The world is an entry of its scene's context, made for the first collider or body and
// destroyed with the scene after its last object; a new scene starts with none.
//
// Sources: PhysicsWorld.cpp (slots and registration), PhysicsWorldSync.cpp (the tree kept in
// step with the colliders), PhysicsWorldContacts.cpp (the contact step) and
// PhysicsWorldQueries.cpp (queries; the narrow phase of casts is SweepShape in ShapeSweep.h).
//
// Box2D supplies the broad phase (b2DynamicTree, one proxy per convex part) and the narrow
// phase (overlap, distance, shape cast, manifolds). There is no b2World: it would make no
// contacts between kinematic bodies, and bodies moved without stepping it grow its move
// buffer without bound. Contacts are recomputed each fixed step and diffed against the last
// step to produce enter, stay and exit calls.
//
// Collider slots hold the collider's Ref; a slot lives from OnEnable to OnDisable. Callbacks
// run from a list collected before the first call, so a callback may disable, destroy or add
// colliders; contacts lost that way are reported as exits after the current calls (or at the
// next fixed step when the loss happened outside one).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Rect.h"
#include "engine/physics/ColliderDistance2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public SceneSystem {
public:
    // The current scene's world, created on first use.
    static PhysicsWorld& Get();
    // The current scene's world, or null before the first collider or body.
    static PhysicsWorld* Find();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddBody(Rigidbody2D& b);
    void RemoveBody(Rigidbody2D& b);
    // A body component is going away for good: nothing may keep pointing at it.
    void ForgetBody(Rigidbody2D& b);

    void OnFixedStep() override;

    // One convex shape of a cast, placed in the world.
    struct CastShape {
        const b2Shape* shape;
        b2Transform xf;
    };
    // `ignore`: skip this collider and every collider of its body.
    int Cast(std::span<const CastShape> caster, Vec2 origin, Vec2 direction, float distance,
             uint32_t layerMask, const Collider2D* ignore, RaycastHit2D* results, int capacity);
    int Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t layerMask,
                Collider2D** results, int capacity);
    int OverlapPoint(Vec2 point, uint32_t layerMask, Collider2D** results, int capacity);

    bool ColliderOverlapPoint(const Collider2D& c, Vec2 point);
    bool IsTouching(const Collider2D& c, uint32_t layerMask) const;
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouching(const Rigidbody2D& body, uint32_t layerMask) const;
    Rect Bounds(const Collider2D& c);
    ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);
    int ColliderCast(const Collider2D& c, Vec2 direction, float distance, uint32_t layerMask,
                     RaycastHit2D* results, int capacity);

    // Brings moved, re-parented and reshaped colliders into the tree: those on the list of
    // changed colliders, and no others.
    void Sync();
    // A shape setter of a collider in this world changed a field.
    void ShapeEdited(Collider2D& c);
    // The collider's transform or one of its parents changed.
    void Moved(Collider2D& c);

    // For tests and benchmarks.
    size_t ContactCount() const { return contacts.size(); }

private:
    struct Entry {
        Collider2D* collider = nullptr; // null while the slot is free
        const Transform* xform = nullptr;
        Ref<Collider2D> ref;
        Rigidbody2D* body = nullptr;
        std::vector<ColliderPart> parts;
        int partCount = 0;
        b2Transform xf{};
        Vec2 scale{1, 1};
        uint64_t stamp = 0;
        uintptr_t chain = 0; // identity of the parent chain when the body was looked up
        uint64_t bodyGen = 0;
        uint32_t mark = 0;
        int hitIndex = -1;
        bool built = false;
        bool listed = false; // on the list of changed colliders
    };

    enum class EventKind : uint8_t { Enter, Stay, Exit };

    struct Contact {
        uint64_t key = 0;
        int a = -1, b = -1; // slots, a < b
        bool trigger = false;
        bool announced = false; // its enter call went out
        EventKind kind = EventKind::Enter;
        Ref<Collider2D> ra, rb;
        int pointCount = 0;
        ContactPoint2D points[2]{}; // normals from a toward b
    };

    // Cast and Bounds on a tree Sync has just brought up to date.
    int CastSynced(std::span<const CastShape> caster, Vec2 origin, Vec2 direction, float distance,
                   uint32_t layerMask, const Collider2D* ignore, RaycastHit2D* results,
                   int capacity);
    Rect SyncedBounds(const Collider2D& c) const;
    bool Participates(const Entry& e) const;
    bool PairReports(const Entry& a, const Entry& b) const;
    bool QueryAccepts(const Entry& e, uint32_t layerMask) const;
    void Bind(Entry& e);
    void SetBody(Entry& e, Rigidbody2D* b);
    void SyncEntry(Entry& e);
    void List(int slot);
    void UpdateProxies(Entry& e);
    void MoveBodies();
    void FindContacts();
    bool Narrow(const Entry& a, const Entry& b, bool trigger, Contact& out) const;
    static void PushExit(std::vector<Contact>& list, const Contact& ended);
    void Dispatch(std::vector<Contact>& list);
    void Deliver(const Contact& ev, bool toA);
    void FlushPendingExits();
    bool StillPaired(const Contact& ev) const;
    static Rigidbody2D* NonStaticBody(const Entry& e);
    int SlotOf(const Collider2D& c) const;
    void GrowSlots();
    static constexpr size_t kSlotBatch = 256;

    Scene& scene;
    b2DynamicTree tree;
    std::vector<Entry> slots;
    std::vector<int> freeSlots;
    std::vector<int> changed; // slots whose collider moved or changed shape since the last pass
    std::vector<Rigidbody2D*> bodies;
    std::vector<uint64_t> candidates;
    std::vector<Contact> contacts;    // from the last fixed step, sorted by key
    std::vector<Contact> newContacts; // scratch for the step being computed
    std::vector<Contact> events;
    std::vector<Contact> pendingExits;
    std::vector<Contact> exitBatch;
    struct HitRecord {
        RaycastHit2D hit;
        int slot;
    };
    std::vector<HitRecord> hits;
    std::vector<CastShape> castScratch;
    uint64_t bodyGen = 1;
    uint32_t mark = 0;
};

} // namespace engine
