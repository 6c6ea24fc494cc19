#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine {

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
    auto& sib = parentT->kids;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::DetachFromParent() {
    if (!parentT) return;
    auto& sib = parentT->kids;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parentT = nullptr;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentT) return;
    for (Transform* p = newParent; p; p = p->parentT)
        FF_ASSERT(p != this, "cannot parent an object under its own descendant");
    Vec3 wpos = position();
    Quat wrot = rotation();
    Vec3 wscale = lossyScale();
    DetachFromParent();
    parentT = newParent;
    if (newParent) newParent->kids.push_back(this);
    Touch();
    if (worldPositionStays) {
        SetPosition(wpos);
        SetRotation(wrot);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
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
    Quat local = parentT ? parentT->rotation().Inverse() * world : world;
    localEuler = local.ToEuler();
    Touch();
}

Vec3 Transform::lossyScale() const {
    return parentT ? Vec3::Scale(parentT->lossyScale(), localScl) : localScl;
}

} // namespace engine
