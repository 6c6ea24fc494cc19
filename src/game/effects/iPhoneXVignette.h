#pragma once
// A notch vignette from the designers' scenes; the game draws none, so it removes its own
// object when created.
#include "engine/core/Component.h"

namespace game {

class iPhoneXVignette : public engine::Component {
public:
    void Awake() override;
};

} // namespace game
