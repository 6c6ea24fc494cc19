#pragma once
// The tank's spooky sting, each time its object is shown.
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class OnEnableAudio : public engine::Component {
public:
    static constexpr std::string_view kSound = "Spooky_Tank";

    void OnEnable() override;
};

} // namespace game
