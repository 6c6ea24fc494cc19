#pragma once
// Passes animation events on to another object: an animation on a model child calls
// "AnimationEvent" with an operation name, and every component of `reciever` that knows the
// operation runs it. An event nobody handles is a wiring mistake and is logged as an error.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AnimationEventRelay : public engine::Component {
public:
    engine::Ref<engine::GameObject> reciever;

    AnimationEventRelay();

    // True when at least one component of the receiver ran it.
    bool AnimationEvent(std::string_view function);
};

} // namespace game
