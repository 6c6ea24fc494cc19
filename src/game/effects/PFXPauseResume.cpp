/*
 * A two-step timer: OnEnable arms the pause, and the pause arms the resume.
 */
#include "game/effects/PFXPauseResume.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void PFXPauseResume::OnEnable() {
    timeToPause = engine::Time::time() + pauseTime;
}

void PFXPauseResume::Update() {
    const float now = engine::Time::time();
    engine::ParticleSystem* pfx = pfxToPause.get();
    if (timeToPause > 0 && now >= timeToPause) {
        if (pfx) pfx->Pause(pauseChildren);
        timeToPause = 0;
        // Counted from the actual pause: due at 1.0 but seen at 1.2, a 3 second freeze ends at
        // 4.2.
        if (pauseDuration > 0) timeToUnpause = now + pauseDuration;
    }
    if (timeToUnpause > 0 && now >= timeToUnpause) {
        if (pfx) pfx->Play(pauseChildren);
        timeToUnpause = 0;
    }
}

} // namespace game
