#include "game/ui/AudioUtil.h"

#include "engine/audio/Audio.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"

namespace game {
namespace {
bool g_sfxMuted = false;
bool g_musicMuted = false;
const bool g_reset = engine::StaticReset::Register([] {
    g_sfxMuted = false;
    g_musicMuted = false;
});
} // namespace

bool AudioUtil::isSFXMuted() {
    return g_sfxMuted;
}
bool AudioUtil::isMusicMuted() {
    return g_musicMuted;
}

AudioUtil::AudioUtil() {
    RegisterInvokable("ToggleSFX", [] { ToggleSFX(); });
    RegisterInvokable("ToggleMusic", [] { ToggleMusic(); });
}

void AudioUtil::Awake() {
    MuteSFX(engine::PlayerPrefs::GetInt(kMuteSFXKey, 0) == 1);
    MuteMusic(engine::PlayerPrefs::GetInt(kMuteMusicKey, 0) == 1);
    engine::Audio::Play("UI_TitleStart");
}

void AudioUtil::MuteSFX(bool mute) {
    const float v = mute ? 0.0f : 1.0f;
    engine::Audio::SetCategoryVolume("SFX", v);
    engine::Audio::SetCategoryVolume("UI", v);
    engine::Audio::SetCategoryVolume("Ambience", v);
    engine::Audio::SetCategoryVolume("VO", mute ? 0.0f : kUnmutedVOVolume);
    g_sfxMuted = mute;
    engine::PlayerPrefs::SetInt(kMuteSFXKey, mute ? 1 : 0);
}

void AudioUtil::MuteMusic(bool mute) {
    engine::Audio::SetCategoryVolume("Music", mute ? 0.0f : 1.0f);
    g_musicMuted = mute;
    engine::PlayerPrefs::SetInt(kMuteMusicKey, mute ? 1 : 0);
}

void AudioUtil::ToggleSFX() {
    MuteSFX(!g_sfxMuted);
}

void AudioUtil::ToggleMusic() {
    MuteMusic(!g_musicMuted);
}

} // namespace game
