#include "game/ui/MuteButtons.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"

namespace game {
namespace {
engine::Event<bool> g_onMusic;
engine::Event<bool> g_onSFX;
const bool g_reset = engine::StaticReset::Register([] {
    g_onMusic.Clear();
    g_onSFX.Clear();
});

void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (engine::GameObject* o = obj.get()) o->SetActive(shown);
}

// Flips a stored 0/1 switch and returns the new muted state.
bool Flip(const char* key) {
    const bool muted = engine::PlayerPrefs::GetInt(key, 0) != 1;
    engine::PlayerPrefs::SetInt(key, muted ? 1 : 0);
    return muted;
}
} // namespace

engine::Event<bool>& MuteButtons::OnMusicStatusChange() {
    return g_onMusic;
}
engine::Event<bool>& MuteButtons::OnSFXStatusChange() {
    return g_onSFX;
}

MuteButtons::MuteButtons() {
    RegisterInvokable("OnMuteMusic", [this] { OnMuteMusic(); });
    RegisterInvokable("OnMuteSFX", [this] { OnMuteSFX(); });
}

void MuteButtons::Awake() {
    defaultMusicVol = engine::Audio::GetCategoryVolume("Music");
    defaultSFXVol = engine::Audio::GetCategoryVolume("SFX");
    const bool musicMuted = engine::PlayerPrefs::GetInt(kMutedMusicKey, 0) == 1;
    const bool sfxMuted = engine::PlayerPrefs::GetInt(kMutedSFXKey, 0) == 1;
    engine::Audio::SetCategoryVolume("Music_Master", musicMuted ? 0.0f : defaultMusicVol);
    engine::Audio::SetCategoryVolume("SFX_Master", sfxMuted ? 0.0f : defaultSFXVol);
    ShowMusic(musicMuted);
    ShowSFX(sfxMuted);

    engine::Ref<MuteButtons> self(this);
    g_onMusic.Subscribe(
        [self](bool muted) {
            if (MuteButtons* b = self.get()) b->ShowMusic(muted);
        },
        this);
    g_onSFX.Subscribe(
        [self](bool muted) {
            if (MuteButtons* b = self.get()) b->ShowSFX(muted);
        },
        this);
    m_subscribed = true;
}

void MuteButtons::OnDestroy() {
    if (!m_subscribed) return;
    g_onMusic.UnsubscribeOwner(this);
    g_onSFX.UnsubscribeOwner(this);
}

void MuteButtons::OnMuteMusic() {
    const bool muted = Flip(kMutedMusicKey);
    engine::Audio::SetCategoryVolume("Music_Master", muted ? 0.0f : defaultMusicVol);
    g_onMusic.Raise(muted);
}

void MuteButtons::OnMuteSFX() {
    const bool muted = Flip(kMutedSFXKey);
    engine::Audio::SetCategoryVolume("SFX_Master", muted ? 0.0f : defaultSFXVol);
    g_onSFX.Raise(muted);
}

void MuteButtons::ShowMusic(bool muted) {
    SetShown(musicOn, !muted);
    SetShown(musicOff, muted);
}

void MuteButtons::ShowSFX(bool muted) {
    SetShown(SFXOn, !muted);
    SetShown(SFXOff, muted);
}

} // namespace game
