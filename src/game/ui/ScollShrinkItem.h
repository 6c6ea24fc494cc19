#pragma once
// One item of a list whose edge items shrink (ShrinkScrollEdgeItems): scales itself or drives
// its animator's "Scale", and switches itself off well outside the frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class Transform;
class GameObject;
} // namespace engine

namespace game {

class ScollShrinkItem : public engine::Component {
public:
    // ---- designer fields ----
    bool scaleShrink = true;
    bool animateShrink = false;
    bool disableOffScreen = true;
    engine::Ref<engine::Animator> anim;          // float parameter "Scale"
    engine::Ref<engine::GameObject> scaleTarget; // this object when not set

    // ---- set at creation ----
    engine::Ref<engine::GameObject> itemTransform; // this object
    engine::Vec3 defaultScale{1, 1, 1};

    void SetScale(float scale);

    void Awake() override;

private:
    void EnsureTargets();
};

} // namespace game
