#pragma once
// Starts an animator at a random point each time the object is shown: the default animation
// from a random normalised time at a random speed, with the listed bools set and the listed
// floats given random values. Copies of one creature therefore never move in step.
//
// On the animator's own object, add this component after the Animator: the animator's own
// enabling restarts its default state, which must happen before this picks the start.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class AnimationStart : public engine::Component {
public:
    struct StartFloat {
        std::string name;
        float minValue = 0;
        float maxValue = 1;
    };

    engine::Ref<engine::Animator> targetAnimator; // the animator on this object when not set
    std::string defaultAnimName;
    float minNormStart = 0;
    float maxNormStart = 0.5f;
    float minSpeed = 1;
    float maxSpeed = 1;
    std::vector<std::string> startBools;
    std::vector<StartFloat> startFloats;

    void OnEnable() override;
};

} // namespace game
