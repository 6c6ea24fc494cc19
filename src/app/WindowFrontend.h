#pragma once
// The device side of a run: the window (drawing, sound, touches and keys) for normal play,
// and the off-screen canvas that screenshots are drawn on, also in headless runs. Without a
// window the game loop keeps its fixed headless frames; with one it runs in real time.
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
class OffscreenCanvas;
class MixerAudioBackend;
} // namespace engine

namespace app {

struct Options;

class WindowFrontend : public FrameDevice {
public:
    // Longest frame the game is stepped by in real time; a stall (a dragged window, a
    // debugger) resumes as one slow frame instead of a jump.
    static constexpr float kMaxFrameTime = 0.1f;

    WindowFrontend();
    ~WindowFrontend() override;
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Whether a window can be shown here; the reason when not.
    static bool DisplayAvailable(std::string& why);

    // Opens the window at the default size, sets the Screen to its drawing size and installs
    // the font's text metrics. False with a one-line reason.
    bool OpenWindow(const Options& options, std::string& error);
    // Fonts and metrics only, for headless runs that write a screenshot.
    bool OpenOffscreen(std::string& error);
    // After the items are registered with Audio: synthesises every item and installs the
    // sound device, unless this is no window or the run is muted. A missing device is a
    // warning; the game plays on silently.
    void AttachAudio(const content::AudioData& audio);

    bool windowed() const { return m_window != nullptr; }

    // Window runs, before the frame: handles the window's events and gives the real time
    // since the previous frame. False once the player closed the window.
    bool BeginFrame(engine::Scene& scene, float& dt) override;
    // Window runs, after the frame: draws it and shows it.
    void EndFrame() override;
    // The desktop host's stand-in video is on show: the game is frozen under it, its sound
    // held, and presses go to the stand-in's close button.
    bool HoldsGame() const override { return m_input.holding(); }

    // Draws the last frame off screen and writes it as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);

    void Close();

private:
    bool OpenFonts(std::string& error);
    // The Screen and the touch mapping follow the window's sizes (points and pixels).
    void SyncSizes();
    void Compose();

    std::shared_ptr<engine::FontSet> m_fonts;
    std::shared_ptr<engine::SdlTextMetrics> m_metrics;
    std::unique_ptr<engine::SdlWindow> m_window;
    std::unique_ptr<engine::SdlEventMapper> m_events;
    std::unique_ptr<engine::DrawListRenderer> m_drawer;
    std::unique_ptr<engine::OffscreenCanvas> m_offscreen;
    std::unique_ptr<engine::MixerAudioBackend> m_audio;
    bool m_mute = false;

    engine::RenderSystem m_render;
    engine::UIDrawPass m_ui;
    engine::FrameDrawList m_frame;
    engine::DrawList m_overlay;
    bool m_composed = false;

    FrameEvents m_input;
};

} // namespace app
