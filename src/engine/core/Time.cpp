/*
 * Advances one shared clock by a frame's scaled, unscaled and real time, and registers its return
 * to defaults with StaticReset.
 */
#include "engine/core/Time.h"

#include "engine/core/StaticReset.h"

namespace engine {

Time::State Time::s;

namespace {
const bool g_registered = StaticReset::Register([] { Time::Reset(); });
}

void Time::BeginFrame(float unscaledDt, float realDt) {
    s.unscaledDeltaTime = unscaledDt;
    s.deltaTime = unscaledDt * s.timeScale;
    // Nine parts old to one part new, so a single slow frame shifts it little.
    s.smoothDeltaTime = s.smoothDeltaTime * 0.9f + s.deltaTime * 0.1f;
    s.time += s.deltaTime;
    s.unscaledTime += unscaledDt;
    s.realtime += realDt;
    ++s.frameCount;
}

void Time::SetFixedStep(bool inFixed) {
    s.inFixed = inFixed;
}

void Time::Reset() {
    s = State{};
}

} // namespace engine
