/*
 * Keeps the frame's timing in one static State, which BeginFrame, SetFixedStep and SetTimeScale
 * write and the getters read.
 */
#pragma once
// Frame timing, process-wide like the game expects. The scene advances it once per frame.

namespace engine {

class Time {
public:
    // While SetFixedStep(true) is in force this gives the fixed step, 0.02 s by default and not
    // multiplied by timeScale.
    static float deltaTime() { return s.inFixed ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float smoothDeltaTime() { return s.smoothDeltaTime; }
    static float time() { return static_cast<float>(s.time); }
    static double timeAsDouble() { return s.time; }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s.realtime); }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float v) { s.timeScale = v; }
    static int frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixed; }

    // Called by the scene at the start of each frame.
    static void BeginFrame(float unscaledDt, float realDt);
    static void SetFixedStep(bool inFixed);
    static void Reset();

private:
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        // Starts at a 60 Hz frame, so the running average does not have to climb from zero.
        float smoothDeltaTime = 1.0f / 60.0f;
        // The totals are doubles because a growing float would lose frame-sized steps; the float
        // getters narrow them on reading.
        double time = 0;
        double unscaledTime = 0;
        double realtime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        int frameCount = 0;
        bool inFixed = false;
    };
    static State s;
};

} // namespace engine
