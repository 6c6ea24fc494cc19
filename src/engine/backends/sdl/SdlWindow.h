#pragma once
// The game's window: resizable, portrait by default, with a hardware renderer synchronised
// to the display when the driver allows it (the software renderer otherwise). Reports its
// drawing size, which becomes the engine's Screen size.
#include <cstdint>
#include <string>

#include "engine/backends/sdl/SdlEventMapper.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Whether a window can be shown here at all (starts the video subsystem to find out).
    static bool DisplayAvailable(std::string& why);

    bool Open(const char* title, int width, int height, std::string& error);
    void Close();

    SDL_Renderer* renderer() const { return m_renderer; }
    bool vsync() const { return m_vsync; }
    // Window size in the units of mouse events, and the drawing size in pixels.
    void WindowSize(int& w, int& h) const;
    void OutputSize(int& w, int& h) const;
    void Present();

    // Handles every waiting event through the mapper (which feeds Input).
    void PollEvents(SdlEventMapper& mapper, SdlEventMapper::Outcome& outcome);
    // Seconds since the previous call (1/60 the first time), at most maxDt. Without vsync
    // it first waits out the rest of a 60 Hz frame, so the loop does not spin a core.
    float NextFrameTime(float maxDt);

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_vsync = false;
    bool m_videoStarted = false;
    uint64_t m_lastCounter = 0;
};

} // namespace engine
