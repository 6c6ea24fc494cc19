#pragma once
// For tutorial events wired by the designer: locks or unlocks the end-of-round screen's back
// and hatch buttons.
#include "engine/core/Component.h"

namespace game {

class SetEORButtonsEnabled : public engine::Component {
public:
    SetEORButtonsEnabled();
    void SetEnabled(bool Enabled);
};

} // namespace game
