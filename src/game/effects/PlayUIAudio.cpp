/*
 * Makes Audio::Play reachable by event name, handing the given text on without checking it.
 */
#include "game/effects/PlayUIAudio.h"

#include "engine/audio/Audio.h"

namespace game {

PlayUIAudio::PlayUIAudio() {
    RegisterInvokable("PlayClip", [this](std::string_view name) { PlayClip(name); });
}

void PlayUIAudio::PlayClip(std::string_view audioToPlay) {
    engine::Audio::Play(audioToPlay);
}

} // namespace game
