#pragma once
// Plays an audio item by name, for buttons and interface animations ("PlayClip").
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class PlayUIAudio : public engine::Component {
public:
    PlayUIAudio();

    void PlayClip(std::string_view audioToPlay);
};

} // namespace game
