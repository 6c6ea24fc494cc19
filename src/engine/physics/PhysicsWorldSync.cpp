#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

// Keeping the broad-phase tree in step with the colliders: placement from the transforms,
// shapes rebuilt when a collider or its scale changes, proxies moved.

namespace engine {
namespace {

using namespace physics_detail;

bool ScaleDiffers(Vec2 a, Vec2 b) {
    auto off = [](float x, float y) {
        return std::fabs(x - y) > 1e-5f * std::max(1.0f, std::fabs(x));
    };
    return off(a.x, b.x) || off(a.y, b.y);
}

} // namespace

// ---- keeping the tree in step with the scene ----

void PhysicsWorld::Sync() {
    Transform::DeliverChanges();
    if (changed.empty()) return;
    // In slot order, as a walk over every slot would go: the tree is built the same way
    // whatever order the changes came in, and so are the queries' results.
    std::sort(changed.begin(), changed.end());
    for (const int s : changed) {
        Entry& e = slots[static_cast<size_t>(s)];
        e.listed = false;
        if (e.collider) SyncEntry(e);
    }
    changed.clear();
}

void PhysicsWorld::SyncEntry(Entry& e) {
    Collider2D& c = *e.collider;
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
    bool reshape = !e.built || c.m_shapeDirty;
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
        e.built = true;
        c.m_shapeDirty = false;
    }
    UpdateProxies(e);
}

namespace {
// The tree's own margin is a tenth of a unit, made for metre-sized bodies; the game's shapes
// are tens of units and the water's edges bob every frame, so they would leave it constantly.
// The tree gets each part's box grown by a share of its own size instead, plus the way it
// last moved, and hears of the part again only once it leaves that box.
constexpr float kFatShare = 0.25f;
constexpr float kTreeMargin = 0.1f; // the least, as the tree's own

b2AABB Fatten(const b2AABB& box, b2Vec2 moved) {
    const b2Vec2 ext = box.GetExtents();
    const float m = std::max(kTreeMargin, kFatShare * std::max(ext.x, ext.y));
    b2AABB fat;
    fat.lowerBound = box.lowerBound - b2Vec2(m, m);
    fat.upperBound = box.upperBound + b2Vec2(m, m);
    // Reach ahead along the last move, as the tree itself would.
    fat.lowerBound.x += std::min(0.0f, moved.x);
    fat.lowerBound.y += std::min(0.0f, moved.y);
    fat.upperBound.x += std::max(0.0f, moved.x);
    fat.upperBound.y += std::max(0.0f, moved.y);
    return fat;
}
} // namespace

void PhysicsWorld::UpdateProxies(Entry& e) {
    const int slot = static_cast<int>(&e - slots.data());
    for (int i = 0; i < e.partCount; ++i) {
        ColliderPart& p = e.parts[i];
        const b2AABB old = p.aabb;
        p.shape().ComputeAABB(&p.aabb, e.xf, 0);
        if (p.proxy == b2_nullNode) {
            p.fat = Fatten(p.aabb, b2Vec2(0, 0));
            p.proxy = tree.CreateProxy(p.fat, EncodeProxy(slot, i));
        } else if (!p.fat.Contains(p.aabb) ||
                   p.fat.GetPerimeter() > 2 * Fatten(p.aabb, b2Vec2(0, 0)).GetPerimeter()) {
            // Left its box, or shrank well inside it (a box far too big finds too much).
            p.fat = Fatten(p.aabb, p.aabb.GetCenter() - old.GetCenter());
            tree.MoveProxy(p.proxy, p.fat, b2Vec2(0, 0));
        }
    }
}

} // namespace engine
