/*
 * Opens a window with the best renderer it can get, hands waiting events to a mapper, presents
 * frames and measures the time between them. Close undoes however much of Open was reached, so
 * failed opens and the destructor both rely on it. What Open learns about vsync decides whether
 * NextFrameTime sleeps.
 */
#include "engine/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::DisplayAvailable(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    bool any = SDL_GetNumVideoDisplays() > 0;
    if (!any) why = "no display found";
    // SDL falls back to its invisible drivers when nothing else starts; a window there is
    // only wanted when asked for by name (tests do, with SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (any && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        any = false;
        why = "no display found";
    }
    // SDL counts subsystem starts, so this undoes only the one above and leaves an open window's
    // video running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return any;
}

bool SdlWindow::Open(const char* title, int width, int height, std::string& error) {
    // The mouse is fed as a finger and touches as fingers; no synthetic copies either way.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Android's Back button then arrives as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set before anything else can fail, so that Close gives the subsystem back on the error paths
    // below.
    m_videoStarted = true;
    m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        error = SDL_GetError();
        Close();
        return false;
    }
    m_renderer =
        SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Each retry gives up one wish: first vsync, then hardware.
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        error = SDL_GetError();
        Close();
        return false;
    }
    SDL_RendererInfo info;
    // Asked of the renderer itself, since a request for vsync may not be granted. A failed query
    // counts as no vsync.
    m_vsync = SDL_GetRendererInfo(m_renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

void SdlWindow::Close() {
    // The renderer goes before its window. With both pointers and the flag cleared below, a second
    // Close does nothing.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_renderer = nullptr;
    m_window = nullptr;
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_videoStarted = false;
}

void SdlWindow::WindowSize(int& w, int& h) const {
    w = h = 0;
    if (m_window) SDL_GetWindowSize(m_window, &w, &h);
}

void SdlWindow::OutputSize(int& w, int& h) const {
    w = h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
}

void SdlWindow::Present() {
    if (m_renderer) SDL_RenderPresent(m_renderer);
}

} // namespace engine

namespace engine {

void SdlWindow::PollEvents(SdlEventMapper& mapper, SdlEventMapper::Outcome& outcome) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        mapper.Handle(e, outcome);
}

float SdlWindow::NextFrameTime(float maxDt) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t now = SDL_GetPerformanceCounter();
    // Zero means no earlier call to measure from.
    if (m_lastCounter == 0) {
        m_lastCounter = now;
        return std::min(maxDt, 1.0f / 60.0f);
    }
    double elapsed = static_cast<double>(now - m_lastCounter) / freq;
    if (!m_vsync && elapsed < 1.0 / 60.0) {
        // With 4 ms gone, 12.67 ms remain and are cut to a 12 ms delay. The counter is read again
        // because a delay can overrun.
        SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - elapsed) * 1000.0));
        now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - m_lastCounter) / freq;
    }
    m_lastCounter = now;
    // A 2 second stall comes back as maxDt, which must be at least 0.0005 for the clamp's bounds
    // to be in order.
    return std::clamp(static_cast<float>(elapsed), 0.0005f, maxDt);
}

} // namespace engine
