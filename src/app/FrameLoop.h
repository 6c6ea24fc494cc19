#pragma once
// The one frame of the game. The window, the headless run, the tests and the benchmarks all
// step the game through RunFrame, so what they measure and check is the frame that ships.
//
// Order of one frame:
//   1. The device (a window) handles its events: touches and keys go into the input's queue,
//      focus and pause reach the scene; it gives the frame time. When it says stop (the
//      window was closed), nothing else runs.
//      --- the simulation time and the allocation count start here ---
//   2. Host pump: the host advances (a simulated video) and delivers the replies due by this
//      frame, so a reply to a request made during a frame reaches the game on a later frame,
//      before that frame's scene step.
//   3. The menu pilot, then the autoplay bot, feed their finger events.
//   4. The input's frame starts: everything fed so far becomes this frame's touches.
//   5. The scene steps (see engine/core/Scene.h for the order inside).
//   6. Audio advances by the frame time: sounds that ran out end.
//   7. The store commits, once, what the frame asked to keep (rewards, purchases, the end of a
//      round); a frame that asked for nothing commits nothing.
//      --- the simulation time and the allocation count stop here ---
//   8. While progress cannot be saved, a label on screen says so.
//   9. Figures: the frame's simulation time, its allocations and the round watch (RunStats).
//  10. The device draws the frame and shows it (drawing is not simulation time).
// While the device holds the game (a stand-in video over it), steps 2 to 9 do not run.
#include <cstdint>

namespace engine {
class Scene;
}

namespace app {

class Autoplay;
class MenuPilot;
struct RunStats;

// Fixed frame time of runs without a device (headless runs, tests, benchmarks).
inline constexpr float kFixedFrameTime = 1.0f / 60.0f;

// The device side of a frame; a window implements it, headless runs have none.
class FrameDevice {
public:
    virtual ~FrameDevice() = default;
    // Before the frame: feeds the device's events and sets `dt` to the frame's time. False
    // ends the run.
    virtual bool BeginFrame(engine::Scene& scene, float& dt) = 0;
    // After the frame: draws it.
    virtual void EndFrame() = 0;
    // Something covers the whole game this frame (the window's stand-in video): the game
    // stays frozen as behind a real video, so only the device's drawing runs.
    virtual bool HoldsGame() const { return false; }
};

// What takes part in a frame. Only the scene is required; a run leaves out what it has not
// (a headless run has no device, a test may have no bot and no figures).
struct FrameParts {
    engine::Scene& scene;
    FrameDevice* device = nullptr;
    MenuPilot* pilot = nullptr;
    Autoplay* bot = nullptr;
    RunStats* stats = nullptr;
};

// Steps one frame in the order above, against the installed host (engine::Host::Current()).
// `dt` is the frame time to use without a device; with one, it is set to the device's. False
// when the device ended the run (no frame was stepped).
bool RunFrame(FrameParts& parts, float& dt);

// The same with the fixed frame time, for runs without a device.
inline bool RunFrame(FrameParts& parts) {
    float dt = kFixedFrameTime;
    return RunFrame(parts, dt);
}

} // namespace app
