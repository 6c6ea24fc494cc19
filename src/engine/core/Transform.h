#pragma once
// Placement of a game object relative to its parent: local position, Euler rotation in
// degrees (applied Z, X, Y) and scale. World values are derived through the parent chain.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Transform;

// Something that keeps its own copy of a transform's world placement (a collider's proxy in
// the physics tree) and wants to hear when it may have gone stale. A watched transform that
// changes, or any of its parents, is queued; Transform::DeliverChanges tells the watchers of
// everything queued, once each, so a cache visits what moved instead of all it holds.
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher = nullptr;
    Transform* watched = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }
    Transform* parent() const { return parentT; }
    const std::vector<Transform*>& children() const { return kids; }
    int childCount() const { return static_cast<int>(kids.size()); }
    Transform* GetChild(int i) const { return kids.at(static_cast<size_t>(i)); }
    // Room for n children, so that parenting a pooled object under this one allocates nothing.
    void ReserveChildren(size_t n) { kids.reserve(n); }
    Transform* Find(std::string_view childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Re-parenting; keeps the world placement unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Vec3 localPosition() const { return localPos; }
    void SetLocalPosition(Vec3 p) {
        localPos = p;
        Touch();
    }
    Vec3 localEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vec3 e) {
        localEuler = e;
        Touch();
    }
    Vec3 localScale() const { return localScl; }
    void SetLocalScale(Vec3 s) {
        localScl = s;
        Touch();
    }
    Quat localRotation() const { return Quat::Euler(localEuler); }
    void SetLocalRotation(Quat q) {
        localEuler = q.ToEuler();
        Touch();
    }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    // Product of the scales along the chain (exact without rotated non-uniform parents).
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    void Rotate(Vec3 eulerDelta) {
        localEuler += eulerDelta;
        Touch();
    }
    void ResetLocal() {
        localPos = {};
        localEuler = {};
        localScl = Vec3::One();
        Touch();
    }

    // Change stamps let caches of world placement (physics proxies) skip objects that did not
    // move without recomputing their pose. Every change of the local placement or the parent
    // takes a fresh value of one process-wide counter, so the highest stamp up the parent chain
    // grows whenever the world placement may have changed.
    uint64_t changeStamp() const { return stamp; }
    uint64_t chainStamp() const {
        uint64_t s = stamp;
        for (const Transform* p = parentT; p; p = p->parentT)
            s = p->stamp > s ? p->stamp : s;
        return s;
    }
    static uint64_t LatestStamp() { return s_lastStamp; }

    // Watching: `w` hears of changes to this transform and its parents until Unwatch (which
    // must come before `w` or this transform goes; Unwatch of an unwatched `w` does nothing).
    void Watch(TransformWatcher& w);
    static void Unwatch(TransformWatcher& w);
    // Tells the watchers under every transform changed since the last call.
    static void DeliverChanges();
    // Tells the watchers on this transform and below it now.
    void NotifyWatchers();

    // Changes whenever an object joins, leaves or moves within this transform's whole tree
    // (from its root down) or a component is added or removed there; a cache of a tree's
    // structure (the interface's ray-cast lists) compares it. Never repeats, even across trees.
    uint64_t treeVersion() const { return root().rootVersion; }
    const Transform& root() const {
        const Transform* t = this;
        while (t->parentT)
            t = t->parentT;
        return *t;
    }
    // Marks this transform's tree as changed.
    void TreeChanged() { const_cast<Transform&>(root()).rootVersion = ++s_lastVersion; }

private:
    friend class GameObject;
    friend class Scene;
    // `keepEntry`: the parent's list keeps this one (it drops its gone children at once).
    void DetachFromParent(bool keepEntry = false);
    void Touch() {
        stamp = ++s_lastStamp;
        if (watchedBelow != 0 && queuedAt < 0) Queue();
    }
    void Queue();
    void AddWatched(int delta);

    static inline uint64_t s_lastStamp = 0;
    static inline uint64_t s_lastVersion = 0;
    GameObject* owner;
    Transform* parentT = nullptr;
    std::vector<Transform*> kids;
    Vec3 localPos{};
    Vec3 localEuler{};
    Vec3 localScl{1, 1, 1};
    uint64_t stamp = ++s_lastStamp;
    // Watchers on this transform, and the count on it and everything below it.
    TransformWatcher* watchers = nullptr;
    int watchedBelow = 0;
    int queuedAt = -1;                      // index in the list of changed transforms
    uint64_t rootVersion = ++s_lastVersion; // while this transform is a root
};

} // namespace engine
