#include "game/effects/PS_ParentConstraint.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace game {

void PS_ParentConstraint::Awake() {
    if (!parent) parent = gameObject().parent();
    if (!t) t = &gameObject();
}

void PS_ParentConstraint::Update() {
    if (!isEnabled) return;
    engine::GameObject* from = parent.get();
    engine::GameObject* to = targetParent.get();
    engine::GameObject* moved = t.get();
    if (!from || !to || !moved) return;
    using engine::Mathf::Lerp;
    const engine::Transform& a = from->transform();
    const engine::Transform& b = to->transform();
    const engine::Vec3 pa = a.position(), pb = b.position();
    const engine::Vec3 ea = a.eulerAngles(), eb = b.eulerAngles();
    moved->transform().SetPosition(
        {Lerp(pa.x, pb.x, weight), Lerp(pa.y, pb.y, weight), Lerp(pa.z, pb.z, weight)});
    moved->transform().SetEulerAngles(
        {Lerp(ea.x, eb.x, weight), Lerp(ea.y, eb.y, weight), Lerp(ea.z, eb.z, weight)});
}

} // namespace game
