#pragma once
// The tutorial arrow's look: of its four pointers ("Down", "Up", "Left", "Right" children) it
// shows the one its animator's float "Direction" names (1 down, 0 up, 3 left, 2 right) and
// bobs it toward the control.
#include "engine/core/Component.h"

namespace game {

class FTUEArrow : public engine::Component {
public:
    static constexpr const char* kDirection = "Direction";
    float bobDistance = 24; // canvas units
    float bobSpeed = 6;     // radians per second

    void LateUpdate() override;

private:
    int m_shown = -1;
    float m_t = 0;
};

} // namespace game
