/*
 * Mutes and unmutes sound effects and music by setting category volumes, keeping the choice both
 * in the scene's data and in the player prefs. Awake sends the stored choice through the same two
 * setters the toggles use. The toggles negate the scene copy, so they rely on Awake having filled
 * it first.
 */
#include "game/ui/AudioUtil.h"

#include "engine/audio/Audio.h"
#include "engine/core/SceneContext.h"
#include "engine/storage/PlayerPrefs.h"

namespace game {
namespace {
// What this scene's switches last set; a new scene reads them from the saved switches.
struct MuteState {
    bool sfx = false;
    bool music = false;
};
MuteState& St() {
    if (engine::SceneContext* c = engine::CurrentContext()) return c->Data<MuteState>();
    static MuteState none; // between scenes
    return none;
}
} // namespace

bool AudioUtil::isSFXMuted() {
    return St().sfx;
}
bool AudioUtil::isMusicMuted() {
    return St().music;
}

AudioUtil::AudioUtil() {
    RegisterInvokable("ToggleSFX", [] { ToggleSFX(); });
    RegisterInvokable("ToggleMusic", [] { ToggleMusic(); });
}

void AudioUtil::Awake() {
    MuteSFX(engine::PlayerPrefs::GetInt(kMuteSFXKey, 0) == 1);
    MuteMusic(engine::PlayerPrefs::GetInt(kMuteMusicKey, 0) == 1);
    // Played after both setters, so a stored mute already applies to the title sound.
    engine::Audio::Play("UI_TitleStart");
}

void AudioUtil::MuteSFX(bool mute) {
    const float v = mute ? 0.0f : 1.0f;
    engine::Audio::SetCategoryVolume("SFX", v);
    engine::Audio::SetCategoryVolume("UI", v);
    engine::Audio::SetCategoryVolume("Ambience", v);
    // Voice returns to its own level, 0.65, where the three categories above return to 1.
    engine::Audio::SetCategoryVolume("VO", mute ? 0.0f : kUnmutedVOVolume);
    St().sfx = mute;
    engine::PlayerPrefs::SetInt(kMuteSFXKey, mute ? 1 : 0);
}

void AudioUtil::MuteMusic(bool mute) {
    engine::Audio::SetCategoryVolume("Music", mute ? 0.0f : 1.0f);
    St().music = mute;
    engine::PlayerPrefs::SetInt(kMuteMusicKey, mute ? 1 : 0);
}

void AudioUtil::ToggleSFX() {
    MuteSFX(!St().sfx);
}

void AudioUtil::ToggleMusic() {
    MuteMusic(!St().music);
}

} // namespace game
