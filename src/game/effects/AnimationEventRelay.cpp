/*
 * Turns one registered event, "AnimationEvent", into a message to the components of another
 * object, with the operation name as its text.
 */
#include "game/effects/AnimationEventRelay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

AnimationEventRelay::AnimationEventRelay() {
    RegisterInvokable("AnimationEvent", [this](std::string_view fn) { AnimationEvent(fn); });
}

bool AnimationEventRelay::AnimationEvent(std::string_view function) {
    engine::GameObject* target = reciever.get();
    bool handled = false;
    if (target) {
        // By index: a handler may add components to its own object.
        const auto& comps = target->Components();
        // The loop does not stop at the first success, so several components can run the same
        // operation.
        for (size_t i = 0; i < comps.size(); ++i) {
            if (comps[i]->SendMessage(function)) handled = true;
        }
    }
    // Reached both when no component accepts the name and when there is no target, which the
    // message shows as 'none'.
    if (!handled)
        engine::Log::Error("AnimationEventRelay on '" + gameObject().name + "': '" +
                           std::string(function) + "' has no receiver on '" +
                           (target ? target->name : std::string("none")) + "'");
    return handled;
}

} // namespace game
