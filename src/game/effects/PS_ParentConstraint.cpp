/*
 * Awake fills in the references left empty, and Update then places the moved object anew each
 * frame from the two ends.
 */
#include "game/effects/PS_ParentConstraint.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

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
    // With an end missing, the object stays where it was last put.
    if (!from || !to || !moved) return;
    const engine::Transform& a = from->transform();
    const engine::Transform& b = to->transform();
    // With weight 0.25, ends at x 0 and x 8 put the object at x 2.
    moved->transform().SetPosition(engine::Vec3::Lerp(a.position(), b.position(), weight));
    moved->transform().SetEulerAngles(engine::Vec3::Lerp(a.eulerAngles(), b.eulerAngles(), weight));
}

} // namespace game
