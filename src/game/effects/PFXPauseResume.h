#pragma once
// Freezes a particle effect a while after it is shown and lets it go again later: a burst of
// sparkles that hangs in the water for a moment. Times are game-clock times; 0 means nothing
// is pending.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PFXPauseResume : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> pfxToPause;
    bool pauseChildren = true;
    float pauseTime = 1;     // seconds after being shown
    float pauseDuration = 3; // seconds paused; 0 or less: stays paused
    float timeToPause = 0;
    float timeToUnpause = 0;

    void OnEnable() override;
    void Update() override;
};

} // namespace game
