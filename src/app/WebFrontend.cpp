#include "app/WebFrontend.h"

#include "app/SdlFrontendParts.h"
#include "content/AudioData.h"
#include "engine/audio/Audio.h"
#include "engine/backends/sdl/DrawListRenderer.h"
#include "engine/backends/sdl/FontSet.h"
#include "engine/backends/sdl/MixerAudioBackend.h"
#include "engine/backends/sdl/SdlEventMapper.h"
#include "engine/backends/sdl/SdlTextMetrics.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/backends/web/WebPlatform.h"
#include "engine/core/Scene.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/Screen.h"

namespace app {

WebFrontend::WebFrontend() = default;

WebFrontend::~WebFrontend() {
    if (m_audio) engine::Audio::SetBackend(nullptr);
    if (m_metrics) engine::TextMetrics::Install(nullptr);
}

bool WebFrontend::Open(std::string& error) {
    m_fonts = engine::FontSet::Open(error);
    if (!m_fonts) return false;
    m_metrics = std::make_shared<engine::SdlTextMetrics>(m_fonts);
    engine::TextMetrics::Install(m_metrics);
    m_window = std::make_unique<engine::SdlWindow>();
    // Resizable: SDL's browser side then keeps the canvas at the page's size.
    if (!m_window->Open("FinFeast", engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight,
                        error)) {
        m_window.reset();
        error = "the canvas could not be opened (" + error + ")";
        return false;
    }
    m_events = std::make_unique<engine::SdlEventMapper>();
    m_drawer = std::make_unique<engine::DrawListRenderer>(m_window->renderer(), m_fonts, m_metrics);
    SyncSizes();
    return true;
}

void WebFrontend::SyncSizes() {
    int ww, wh, ow, oh;
    m_window->WindowSize(ww, wh);
    m_window->OutputSize(ow, oh);
    m_lastW = ww;
    m_lastH = wh;
    engine::Screen::SetSize(ow, oh);
    m_events->SetSizes(ww, wh, ow, oh);
    float x, y, w, h;
    if (engine::web::SafeArea(ow, oh, x, y, w, h))
        engine::Screen::SetSafeArea(engine::Rect(x, y, w, h));
    else
        engine::Screen::ClearSafeArea();
}

void WebFrontend::PrepareAudio(const content::AudioData& audio, bool mute) {
    m_audioData = mute ? nullptr : &audio;
}

void WebFrontend::UnlockAudio() {
    if (m_audioTried || !m_audioData) return;
    m_audioTried = true;
    m_audio = OpenSynthesisedSound(*m_audioData);
}

bool WebFrontend::BeginFrame(engine::Scene& scene, float& dt) {
    if (!m_window) return false;
    // The page's host is the desktop host's kind: its stand-in video covers the game and
    // takes the touches as in the desktop window.
    engine::DesktopHost* desk = CurrentDesktopHost();
    engine::SdlEventMapper::Outcome outcome;
    m_input.Poll(desk, *m_window, *m_events, m_audio.get(), scene, outcome);
    // A phone turned or a browser bar shown changes the page's size without telling SDL's
    // window events every time; the sizes are cheap to compare.
    int ww, wh;
    m_window->WindowSize(ww, wh);
    if (outcome.resized || ww != m_lastW || wh != m_lastH) SyncSizes();
    dt = m_window->NextFrameTime(kMaxFrameTime);
    if (desk) desk->AdvanceStandIn(dt);
    return true;
}

void WebFrontend::EndFrame() {
    if (!m_window) return;
    m_render.Build(m_frame);
    m_overlay.Clear();
    m_ui.Build(m_overlay);
    DrawHostOverlay(CurrentDesktopHost(), m_overlay);
    m_drawer->DrawFrame(m_frame, &m_overlay);
    m_window->Present();
}

} // namespace app
