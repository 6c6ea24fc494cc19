/*
 * Joins the host, the window's events, the sound backend and the scene for one frame. Poll samples
 * the host's video state once, passes any change to the event mapper and the mixer, and only then
 * reads the window's events. A sound backend belongs to the caller, and Audio gets just a plain
 * pointer.
 */
#include "app/SdlFrontendParts.h"

#include <string>

#include "content/AudioData.h"
#include "engine/audio/Audio.h"
#include "engine/backends/sdl/MixerAudioBackend.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/backends/sdl/StandInAd.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/Screen.h"

namespace app {

engine::DesktopHost* CurrentDesktopHost() {
    return dynamic_cast<engine::DesktopHost*>(&engine::Host::Current());
}

// The caller must clear Audio's backend before destroying the result, as WebFrontend's destructor
// does.
std::unique_ptr<engine::MixerAudioBackend> OpenSynthesisedSound(const content::AudioData& audio) {
    auto backend = std::make_unique<engine::MixerAudioBackend>();
    std::string error;
    if (!backend->Open(error)) {
        engine::Log::Warning("playing without sound: " + error);
        return nullptr;
    }
    // Items and recipes pair up by index; the loop ends with the shorter list.
    for (size_t i = 0; i < audio.items.size() && i < audio.recipes.size(); ++i) {
        const engine::AudioItemDesc& item = audio.items[i];
        backend->SetSound(engine::Audio::FindItem(item.name), audio.recipes[i], item.length,
                          item.loop, item.name);
    }
    engine::Audio::SetBackend(backend.get());
    return backend;
}

void FrameEvents::Poll(engine::DesktopHost* desk, engine::SdlWindow& window,
                       engine::SdlEventMapper& events, engine::MixerAudioBackend* audio,
                       engine::Scene& scene, engine::SdlEventMapper::Outcome& outcome) {
    // The stand-in video covers the game from the frame after it was asked for until the
    // frame after it ended; the reply reaches the game on that frame.
    const bool holding = desk && desk->IsStandInShowing();
    // Runs on a change only, and before PollEvents, so this frame's events already meet the new
    // hold.
    if (holding != m_holding) {
        m_holding = holding;
        events.HoldInput(holding);
        if (audio) audio->HoldAll(holding);
    }
    window.PollEvents(events, outcome);
    // Closing leaves m_holding set until the next Poll, so the game stays held for the rest of
    // this frame.
    if (holding && (outcome.back || (outcome.tapped && engine::StandInAd::IsOnCloseButton(
                                                           outcome.tapAt, engine::Screen::width(),
                                                           engine::Screen::height()))))
        desk->CloseVideo();
    if (outcome.focusChanged) scene.SendApplicationFocus(outcome.focusChanged > 0);
    // Positive means paused, negative resumed, zero no news. A repeat of the current state is
    // dropped, so the scene sees alternating calls, the first a pause.
    if (outcome.pauseChanged && (outcome.pauseChanged > 0) != m_paused) {
        m_paused = outcome.pauseChanged > 0;
        scene.SendApplicationPause(m_paused);
    }
}

void DrawHostOverlay(const engine::DesktopHost* desk, engine::DrawList& overlay) {
    if (!desk) return;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (desk->IsStandInShowing())
        engine::StandInAd::Draw(overlay, w, h, desk->StandInSecondsLeft());
    else if (desk->IsNoticeShowing())
        engine::StandInAd::DrawNotice(overlay, w, h, desk->Notice());
}

} // namespace app
