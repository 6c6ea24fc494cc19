#pragma once
// Sounds that a creature's bite animation asks for by event.
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class AnimationResponder : public engine::Component {
public:
    static constexpr std::string_view kSnapSound = "Jaw_Generic";

    AnimationResponder();

    void PlaySnapAudio();
    // Enemies bite silently; the event exists so their animations can share the player's.
    void PlayEnemySnapAudio() {}
};

} // namespace game
