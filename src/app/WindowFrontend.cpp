/*
 * Holds the fonts, window, sound and draw lists of a run and carries each frame through them.
 * BeginFrame polls input and sets the frame's time, EndFrame composes the game and interface into
 * two draw lists and presents them, and SaveScreenshot draws those same lists on an off-screen
 * canvas. The window's drawer and the canvas share one font set, so OpenFonts comes before either.
 * A null m_window marks a headless run, in which the frame methods and AttachAudio return at once.
 */
#include "app/WindowFrontend.h"

#include <algorithm>

#include "app/Options.h"
#include "app/SdlFrontendParts.h"
#include "content/AudioData.h"
#include "engine/audio/Audio.h"
#include "engine/backends/sdl/DrawListRenderer.h"
#include "engine/backends/sdl/FontSet.h"
#include "engine/backends/sdl/MixerAudioBackend.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlEventMapper.h"
#include "engine/backends/sdl/SdlTextMetrics.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/host/DesktopHost.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace app {

WindowFrontend::WindowFrontend() = default;

WindowFrontend::~WindowFrontend() {
    Close();
}

bool WindowFrontend::DisplayAvailable(std::string& why) {
    return engine::SdlWindow::DisplayAvailable(why);
}

bool WindowFrontend::OpenFonts(std::string& error) {
    // OpenWindow, OpenOffscreen and SaveScreenshot all come through here; a later call keeps the
    // fonts already open.
    if (m_fonts) return true;
    m_fonts = engine::FontSet::Open(error);
    if (!m_fonts) return false;
    m_metrics = std::make_shared<engine::SdlTextMetrics>(m_fonts);
    // Layout must measure with the font that draws.
    engine::TextMetrics::Install(m_metrics);
    return true;
}

bool WindowFrontend::OpenWindow(const Options& options, std::string& error) {
    m_mute = options.mute;
    if (!OpenFonts(error)) return false;
    m_window = std::make_unique<engine::SdlWindow>();
    if (!m_window->Open("FinFeast", engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight,
                        error)) {
        // Dropped so that m_window stays null, which is what windowed() and the frame methods
        // test.
        m_window.reset();
        error = "no window could be opened (" + error + "); run with --headless";
        return false;
    }
    m_events = std::make_unique<engine::SdlEventMapper>();
    m_drawer = std::make_unique<engine::DrawListRenderer>(m_window->renderer(), m_fonts, m_metrics);
    // Needs both the window and the event mapper, and gives the Screen its real size before the
    // first frame.
    SyncSizes();
    return true;
}

void WindowFrontend::SyncSizes() {
    int ww, wh, ow, oh;
    m_window->WindowSize(ww, wh);
    m_window->OutputSize(ow, oh);
    // The Screen takes the drawing size, while the mapper gets both sizes, since a 400-point-wide
    // window may have 800 pixels to draw on.
    engine::Screen::SetSize(ow, oh);
    m_events->SetSizes(ww, wh, ow, oh);
}

bool WindowFrontend::OpenOffscreen(std::string& error) {
    return OpenFonts(error);
}

void WindowFrontend::AttachAudio(const content::AudioData& audio) {
    if (!m_window || m_mute) return;
    m_audio = OpenSynthesisedSound(audio);
}

bool WindowFrontend::BeginFrame(engine::Scene& scene, float& dt) {
    if (!m_window) return false;
    engine::DesktopHost* desk = CurrentDesktopHost();
    engine::SdlEventMapper::Outcome outcome;
    m_input.Poll(desk, *m_window, *m_events, m_audio.get(), scene, outcome);
    // Done before the game's frame, so that frame already sees the new size.
    if (outcome.resized) SyncSizes();
    if (outcome.quit) return false;
    // A two-second stall comes back as 0.1. On a quit dt is left as it was.
    dt = m_window->NextFrameTime(kMaxFrameTime);
    if (desk) desk->AdvanceStandIn(dt);
    return true;
}

void WindowFrontend::Compose() {
    m_render.Build(m_frame);
    m_overlay.Clear();
    m_ui.Build(m_overlay);
    // Only a window shows what the desktop host puts over the game; headless frames are the
    // game's alone.
    DrawHostOverlay(m_window ? CurrentDesktopHost() : nullptr, m_overlay);
    m_composed = true;
}

void WindowFrontend::EndFrame() {
    if (!m_window) return;
    Compose();
    m_drawer->DrawFrame(m_frame, &m_overlay);
    m_window->Present();
}

bool WindowFrontend::SaveScreenshot(const std::string& path, std::string& error) {
    if (!m_fonts && !OpenFonts(error)) return false;
    // A window run keeps the frame it showed last; a headless run draws only this one.
    if (!m_composed) Compose();
    // The canvas is at least one pixel each way and is reused while the frame keeps its size.
    const int w = std::max(1, m_frame.width), h = std::max(1, m_frame.height);
    if (!m_offscreen || m_offscreen->width() != w || m_offscreen->height() != h) {
        m_offscreen = std::make_unique<engine::OffscreenCanvas>();
        if (!m_offscreen->Create(w, h, m_fonts, m_metrics, error)) return false;
    }
    m_offscreen->drawer().DrawFrame(m_frame, &m_overlay);
    return m_offscreen->SavePng(path, error);
}

void WindowFrontend::Close() {
    if (m_audio) {
        // Audio must let go of the backend before it is destroyed.
        engine::Audio::SetBackend(nullptr);
        m_audio.reset();
    }
    // The drawer was built on the window's renderer, so it goes before the window.
    m_drawer.reset();
    m_offscreen.reset();
    m_events.reset();
    m_window.reset();
    if (m_metrics) engine::TextMetrics::Install(nullptr);
    m_metrics.reset();
    m_fonts.reset();
}

} // namespace app
