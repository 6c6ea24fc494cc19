/*
 * Answers casts, overlaps, point tests, bounds and distances against the colliders' shapes. These
 * sync first, so moved or edited colliders are placed before anything is read, while the touching
 * tests read the contact list as it stands. Casts and overlaps walk the tree for candidate
 * proxies, decode each into a slot and a part, reject cheaply by box and filter, then run the
 * exact shape test. A collider can own several parts, so a per-query mark on its entry keeps it to
 * one result. The mark, hit list and cast scratch are shared members, so queries must not nest or
 * run concurrently.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeSweep.h"

// Queries: casts, overlaps, point tests, touching tests, bounds and distances.

namespace engine {
namespace {

using namespace physics_detail;

// Casts longer than this are cut: float precision along the sweep is gone well before it.
constexpr float kMaxCastDistance = 1e5f;

} // namespace

// ---- queries ----

int PhysicsWorld::Cast(std::span<const CastShape> caster, Vec2 origin, Vec2 direction,
                       float distance, uint32_t layerMask, const Collider2D* ignore,
                       RaycastHit2D* results, int capacity) {
    if (!results || capacity <= 0 || caster.empty()) return 0;
    Sync();
    return CastSynced(caster, origin, direction, distance, layerMask, ignore, results, capacity);
}

// Expects a synced world and at least one caster shape: with none, startBox would never be set.
// Cast and ColliderCast both check for that before calling.
int PhysicsWorld::CastSynced(std::span<const CastShape> caster, Vec2 origin, Vec2 direction,
                             float distance, uint32_t layerMask, const Collider2D* ignore,
                             RaycastHit2D* results, int capacity) {
    const Vec2 dir = direction.Normalized();
    // std::clamp would pass NaN through, so it is turned into 0 first. Negative distances also
    // become 0, and infinity becomes kMaxCastDistance.
    float dist = std::isnan(distance) ? 0 : std::clamp(distance, 0.0f, kMaxCastDistance);
    // With no direction to travel in, the cast becomes a test at the start position.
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
    // Covers the start box, the end box and all between. A start box from x 0 to 2 moved by -5
    // gives min(0, -5) = -5 and max(2, -3) = 2.
    b2AABB swept = startBox;
    swept.lowerBound = b2Min(startBox.lowerBound, startBox.lowerBound + move);
    swept.upperBound = b2Max(startBox.upperBound, startBox.upperBound + move);

    Rigidbody2D* ignoreBody = ignore ? ignore->attachedRigidbody() : nullptr;
    hits.clear();
    // A new value makes the marks of earlier queries stale, so no entry has to be cleared.
    ++mark;
    QueryTree(tree, swept, [&](int32 proxy) {
        int s, p;
        DecodeProxy(tree.GetUserData(proxy), s, p);
        Entry& e = slots[s];
        const ColliderPart& part = e.parts[p];
        // A long diagonal sweep has a big box; most of what is in it is never reached (the
        // cheapest test, so the first).
        if (!SweptBoxesMeet(startBox, move, part.aabb)) return true;
        // Skips the ignored collider and its siblings on the same body. The null check matters:
        // without it, ignoring a collider that has no body would skip every other bodiless one.
        if (e.collider == ignore || (ignoreBody && e.body == ignoreBody)) return true;
        if (!QueryAccepts(e, layerMask)) return true;
        for (const CastShape& cs : caster) {
            SweepHit sh;
            if (!SweepShape(part.shape(), e.xf, *cs.shape, cs.xf, origin, dir, dist, sh)) continue;
            RaycastHit2D h;
            h.point = sh.point;
            h.normal = sh.normal;
            h.distance = sh.distance;
            h.centroid = origin + dir * sh.distance;
            h.collider = e.collider;
            h.rigidbody = e.body;
            // A zero-length cast would divide 0 by 0 here.
            h.fraction = dist > 0 ? h.distance / dist : 0;
            // The first hit on a collider claims a place in the list; later parts or caster shapes
            // only replace it when strictly nearer. Hits at 3, then 2, then 2.5 leave the one at
            // 2.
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
    // Equal distances keep slot order, so a tie comes out the same whatever order the tree
    // visited the proxies in (slots are handed out lowest first, a freed one to the next
    // collider enabled).
    std::sort(hits.begin(), hits.end(), [](const HitRecord& x, const HitRecord& y) {
        if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
        return x.slot < y.slot;
    });
    // Cut only after sorting, so a small capacity still gets the nearest hits.
    const int n = std::min(capacity, static_cast<int>(hits.size()));
    for (int i = 0; i < n; ++i)
        results[i] = hits[i].hit;
    return n;
}

// Results come in the order the tree visits them, unsorted, so when more colliders overlap than
// fit, which ones are returned depends on the tree.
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
        // The tree holds fattened boxes, so a candidate may miss the part's tight box.
        if (!b2TestOverlap(box, part.aabb)) return true;
        if (!b2TestOverlap(&part.shape(), 0, &shape, 0, e.xf, xf)) return true;
        // Marked only after the exact test passes, so a collider whose first part misses is still
        // tried through its others.
        e.mark = mark;
        results[n++] = e.collider;
        return n < capacity;
    });
    return n;
}

int PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, Collider2D** results, int capacity) {
    return Overlap(PointShape(point), kIdentity, layerMask, results, capacity);
}

// Asks this one collider directly, without the tree, a layer mask or QueryAccepts. A collider
// without a slot contains no point.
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

// The collider may be on either side of a contact; the mask is tested against the layer of the
// other side.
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
    // The binary search relies on contacts being sorted by ascending key.
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                               [](const Contact& k, uint64_t v) { return k.key < v; });
    return it != contacts.end() && it->key == key;
}

// A contact counts when one side belongs to the body and the opposite side's layer is in the mask;
// the body's own layers play no part. Slots without a collider are skipped first because layerOf
// dereferences it.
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

// Joins the parts' tight boxes as last synced, so callers must sync beforehand. A collider with no
// slot or no parts gives an empty rect at its transform's position.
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

// Tries every pair of parts and keeps the closest. Pair distances of 4, 2 and 3 give 2 with that
// pair's points. isValid is set only at the end, so the early returns hand back an untouched
// result.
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
    // Points from a to b. At distance 0 the two points give no direction, so the normal stays
    // zero.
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
    // The scratch list points into the entry's parts, so nothing may rebuild them until the cast
    // ends. That is why Sync runs before this and CastSynced is called rather than Cast, which
    // would sync again.
    for (int i = 0; i < e.partCount; ++i)
        castScratch.push_back({&e.parts[i].shape(), e.xf});
    if (!results || capacity <= 0 || castScratch.empty()) return 0;
    const Vec2 origin = SyncedBounds(c).center();
    return CastSynced(castScratch, origin, direction, distance, layerMask, &c, results, capacity);
}

} // namespace engine
