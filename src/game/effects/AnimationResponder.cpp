/*
 * Binds two event names to methods; animations reach them by this text, so a changed string no
 * longer matches their events.
 */
#include "game/effects/AnimationResponder.h"

#include "engine/audio/Audio.h"

namespace game {

AnimationResponder::AnimationResponder() {
    RegisterInvokable("PlaySnapAudio", [this] { PlaySnapAudio(); });
    RegisterInvokable("PlayEnemySnapAudio", [this] { PlayEnemySnapAudio(); });
}

void AnimationResponder::PlaySnapAudio() {
    engine::Audio::Play(kSnapSound);
}

} // namespace game
