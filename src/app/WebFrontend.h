#pragma once
// The device side of the browser build: the canvas (SDL's WebAssembly backend drawing with
// WebGL, or its software path), touches and the mouse as fingers, and sound through SDL
// audio, opened inside the player's first touch because browsers start sound only then.
// Screenshots are the browser's business, so there is no off-screen canvas here.
#include <memory>
#include <string>

#include "app/FrameLoop.h"
#include "app/SdlFrontendParts.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIDrawPass.h"

namespace content {
struct AudioData;
}
namespace engine {
class Scene;
class FontSet;
class SdlTextMetrics;
class SdlWindow;
class SdlEventMapper;
class DrawListRenderer;
class MixerAudioBackend;
} // namespace engine

namespace app {

class WebFrontend : public FrameDevice {
public:
    static constexpr float kMaxFrameTime = 0.1f;

    WebFrontend();
    ~WebFrontend() override;
    WebFrontend(const WebFrontend&) = delete;
    WebFrontend& operator=(const WebFrontend&) = delete;

    // The canvas, the font and its metrics. False with a one-line reason.
    bool Open(std::string& error);
    // Keeps the sounds to synthesise once the first touch opens the device (unless muted).
    void PrepareAudio(const content::AudioData& audio, bool mute);
    // Inside the first gesture: opens the device and installs it. A missing device is a
    // warning; the game plays on silently.
    void UnlockAudio();

    bool BeginFrame(engine::Scene& scene, float& dt) override;
    void EndFrame() override;
    // The stand-in video is on show: the game is frozen under it, as in the desktop window.
    bool HoldsGame() const override { return m_input.holding(); }

private:
    void SyncSizes();

    std::shared_ptr<engine::FontSet> m_fonts;
    std::shared_ptr<engine::SdlTextMetrics> m_metrics;
    std::unique_ptr<engine::SdlWindow> m_window;
    std::unique_ptr<engine::SdlEventMapper> m_events;
    std::unique_ptr<engine::DrawListRenderer> m_drawer;
    std::unique_ptr<engine::MixerAudioBackend> m_audio;
    const content::AudioData* m_audioData = nullptr;
    bool m_audioTried = false;

    engine::RenderSystem m_render;
    engine::UIDrawPass m_ui;
    engine::FrameDrawList m_frame;
    engine::DrawList m_overlay;
    FrameEvents m_input;
    int m_lastW = 0, m_lastH = 0;
};

} // namespace app
