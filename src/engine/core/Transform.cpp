/*
 * Derives world placement by recursing up the parent chain, and edits the tree of parents and
 * children. Changes of placement or parent end in Touch, which takes a new stamp and queues the
 * transform if it or anything below it is watched. DeliverChanges later empties that shared queue
 * and walks down only the branches that hold watchers. This relies on watchedBelow being right on
 * every ancestor, so linking and unlinking a child must move its count too.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Watched transforms changed since the last delivery; a destroyed one leaves a null.
std::vector<Transform*>& Changed() {
    static std::vector<Transform*> list = [] {
        std::vector<Transform*> l;
        l.reserve(1024); // a frame's moves fit without growing it
        return l;
    }();
    return list;
}
} // namespace

Transform::~Transform() {
    // The slot is blanked, not erased, since erasing would shift the indices that other queued
    // transforms hold in queuedAt.
    if (queuedAt >= 0) Changed()[static_cast<size_t>(queuedAt)] = nullptr;
}

void Transform::Queue() {
    std::vector<Transform*>& list = Changed();
    queuedAt = static_cast<int>(list.size());
    list.push_back(this);
}

void Transform::AddWatched(int delta) {
    for (Transform* t = this; t; t = t->parentT)
        t->watchedBelow += delta;
}

void Transform::Watch(TransformWatcher& w) {
    // A watcher has a single nextWatcher link, so it can sit in only one list at a time.
    if (w.watched) Unwatch(w);
    w.watched = this;
    w.nextWatcher = watchers;
    watchers = &w;
    AddWatched(1);
}

void Transform::Unwatch(TransformWatcher& w) {
    Transform* t = w.watched;
    if (!t) return;
    // Walks the links themselves, so the head and a middle entry are unlinked in the same way.
    for (TransformWatcher** p = &t->watchers; *p; p = &(*p)->nextWatcher) {
        if (*p == &w) {
            *p = w.nextWatcher;
            break;
        }
    }
    w.watched = nullptr;
    w.nextWatcher = nullptr;
    t->AddWatched(-1);
}

void Transform::NotifyWatchers() {
    for (TransformWatcher* w = watchers; w; w = w->nextWatcher)
        w->TransformChanged();
    for (Transform* k : kids)
        if (k->watchedBelow != 0) k->NotifyWatchers();
}

void Transform::DeliverChanges() {
    std::vector<Transform*>& list = Changed();
    // A watcher may move things while it hears (it should not, but the list stays sound).
    for (size_t i = 0; i < list.size(); ++i) {
        Transform* t = list[i];
        if (!t) continue;
        // Cleared before notifying, so a move made by a watcher can queue this transform again at
        // the end, where the loop still reaches it.
        t->queuedAt = -1;
        list[i] = nullptr;
        t->NotifyWatchers();
    }
    list.clear();
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* k : kids)
        if (k->owner->name == childName) return k;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parentT) return 0;
    auto& sib = parentT->kids;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentT) return;
    TreeChanged();
    auto& sib = parentT->kids;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the erase, so the limit is the number of other siblings: of 3 children, the
    // huge index from SetAsLastSibling becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::DetachFromParent(bool keepEntry) {
    if (!parentT) return;
    // Must come before the link is cut, while root() still leads to the old tree; SetParent marks
    // the new tree afterwards.
    TreeChanged();
    if (watchedBelow != 0) parentT->AddWatched(-watchedBelow);
    auto& sib = parentT->kids;
    if (!keepEntry) sib.erase(std::find(sib.begin(), sib.end(), this));
    parentT = nullptr;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentT) return;
    for (Transform* p = newParent; p; p = p->parentT)
        FF_ASSERT(p != this, "cannot parent an object under its own descendant");
    // Read before detaching, because these values depend on the old parent.
    Vec3 wpos = position();
    Quat wrot = rotation();
    Vec3 wscale = lossyScale();
    DetachFromParent();
    parentT = newParent;
    if (newParent) {
        newParent->kids.push_back(this);
        if (watchedBelow != 0) newParent->AddWatched(watchedBelow);
    }
    TreeChanged();
    Touch();
    if (worldPositionStays) {
        SetPosition(wpos);
        SetRotation(wrot);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // A world scale of 2 under a parent of 4 becomes 0.5 locally; under a zero parent scale
        // the world value is kept as it is.
        localScl = {div(wscale.x, ps.x), div(wscale.y, ps.y), div(wscale.z, ps.z)};
        Touch();
    }
    owner->OnParentChanged();
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 inParent = localPos + localRotation() * Vec3::Scale(localScl, p);
    return parentT ? parentT->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
    Vec3 inParent = parentT ? parentT->InverseTransformPoint(w) : w;
    Vec3 r = localRotation().Inverse() * (inParent - localPos);
    // A zero scale cannot be undone, so that axis gives 0 instead of a division by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(r.x, localScl.x), div(r.y, localScl.y), div(r.z, localScl.z)};
}

Vec3 Transform::position() const {
    return parentT ? parentT->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(Vec3 world) {
    localPos = parentT ? parentT->InverseTransformPoint(world) : world;
    Touch();
}

Quat Transform::rotation() const {
    return parentT ? parentT->rotation() * localRotation() : localRotation();
}

void Transform::SetRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    Quat local = parentT ? parentT->rotation().Inverse() * world : world;
    localEuler = local.ToEuler();
    Touch();
}

Vec3 Transform::lossyScale() const {
    return parentT ? Vec3::Scale(parentT->lossyScale(), localScl) : localScl;
}

} // namespace engine
