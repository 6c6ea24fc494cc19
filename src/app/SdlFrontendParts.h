#pragma once
// What the desktop window and the browser canvas do alike around a frame: the desktop host's
// stand-in video holds the game's touches and sound and closes on its close button or the back
// key, the host's video or notice is drawn over the game, and the sounds are synthesised into
// the SDL sound device.
#include <memory>

#include "engine/backends/sdl/SdlEventMapper.h"

namespace content {
struct AudioData;
}
namespace engine {
class DesktopHost;
class DrawList;
class MixerAudioBackend;
class Scene;
class SdlWindow;
} // namespace engine

namespace app {

// The run's host when it is the desktop host's kind (stand-in video, notices), else null.
engine::DesktopHost* CurrentDesktopHost();

// Opens the sound device, synthesises every item of `audio` into it and installs it with
// Audio. Null, with a warning, when there is no device: the game plays on silently.
std::unique_ptr<engine::MixerAudioBackend> OpenSynthesisedSound(const content::AudioData& audio);

// One frame's window events. While the stand-in video shows, the game's touches and sound are
// held and a back press or a tap on the video's close button ends it; focus and pause changes
// reach the scene.
class FrameEvents {
public:
    // `desk` and `audio` may be null. `outcome` keeps what else the frontend acts on.
    void Poll(engine::DesktopHost* desk, engine::SdlWindow& window, engine::SdlEventMapper& events,
              engine::MixerAudioBackend* audio, engine::Scene& scene,
              engine::SdlEventMapper::Outcome& outcome);
    // The stand-in video has the screen.
    bool holding() const { return m_holding; }

private:
    bool m_holding = false;
    bool m_paused = false;
};

// Draws `desk`'s stand-in video, or else its notice, over the game when one is showing.
void DrawHostOverlay(const engine::DesktopHost* desk, engine::DrawList& overlay);

} // namespace app
