#pragma once
// Builds a ring decoration at start: twelve copies of the arc template under this object,
// turned by 0, 30, ..., 330 degrees about the vertical axis.
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

class Instantiator : public engine::Component {
public:
    static constexpr int kCopies = 12;
    static constexpr float kStepDegrees = 30;

    engine::TemplatePtr arcTemplate;

    void Start() override;
};

} // namespace game
