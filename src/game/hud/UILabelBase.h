#pragma once
// Base of the labels that drive a text element on their own object (currency counters,
// self-translating labels).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class UILabelBase : public engine::Component {
public:
    engine::Ref<engine::Text> LabelText;

    // Finds the text element on this object; without one logs
    // "Could not find Text component attached to '<name>'" and returns false.
    bool FindLabelText();

    void Awake() override;
};

} // namespace game
