#pragma once
// Keeps an object part-way between two others: its world position is the blend from
// `parent` to `targetParent` by `weight`, its world rotation angles the same blend of
// theirs. Used to let particle emitters trail between a fish and its mouth.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PS_ParentConstraint : public engine::Component {
public:
    bool isEnabled = true;
    float weight = 0.5f; // 0: at parent, 1: at targetParent
    engine::Ref<engine::GameObject> targetParent;
    engine::Ref<engine::GameObject> parent; // this object's parent when not set
    engine::Ref<engine::GameObject> t;      // the object moved; this one when not set

    void Awake() override;
    void Update() override;
};

} // namespace game
