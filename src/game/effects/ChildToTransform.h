#pragma once
// Moves its object under another one when created, for pieces that are authored in one place
// but must follow something else. With maintainOffset the object keeps its world placement;
// without, it sits at the new parent's origin.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ChildToTransform : public engine::Component {
public:
    bool maintainOffset = false;
    engine::Ref<engine::GameObject> targetParent;

    void Awake() override;
};

} // namespace game
