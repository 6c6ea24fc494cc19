#pragma once
// Stand-in for the screens while the scene has none: when no main menu was built, the first
// round starts on the first frame, and after a round ends a tap (once the death has had a
// moment to show) starts the next one, as the end-of-round screen's replay button would.
#include "engine/core/Component.h"

namespace content {

class RoundStarter : public engine::Component {
public:
    // Seconds of the end of a round before a tap replays.
    float replayDelay = 1.0f;
    float endedFor = 0;
    bool started = false;

    void Update() override;
};

} // namespace content
