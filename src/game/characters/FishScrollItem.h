#pragma once
// One entry of the character select list: where the character's visual is placed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class FishScrollItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> fishParent;
};

} // namespace game
