/*
 * Plays one fixed sound on each enabling, without remembering earlier ones.
 */
#include "game/effects/OnEnableAudio.h"

#include "engine/audio/Audio.h"

namespace game {

void OnEnableAudio::OnEnable() {
    engine::Audio::Play(kSound);
}

} // namespace game
