/*
 * Handles the settings screen's music and sound switches through the two master categories. A
 * press flips the stored value, sets the master volume and raises a scene-wide event; the images
 * change only in the event's handler, which keeps several instances in step. Awake applies the
 * stored state directly and then subscribes, and OnDestroy removes the subscriptions.
 */
#include "game/ui/MuteButtons.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneContext.h"
#include "engine/storage/PlayerPrefs.h"

namespace game {
namespace {
// The scene's two events, made on first use and gone with the scene.
struct MuteEvents {
    engine::Event<bool> music, sfx;
};
// Falls back to a shared static object when no scene context exists, so callers always get a
// usable reference.
MuteEvents& Events() {
    if (engine::SceneContext* c = engine::CurrentContext()) return c->Data<MuteEvents>();
    static MuteEvents none; // between scenes
    return none;
}

void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (engine::GameObject* o = obj.get()) o->SetActive(shown);
}

// Flips a stored 0/1 switch and returns the new muted state.
bool Flip(const char* key) {
    // Any stored value but 1 counts as unmuted: a missing key reads as 0, so the first flip stores
    // 1 and returns true.
    const bool muted = engine::PlayerPrefs::GetInt(key, 0) != 1;
    engine::PlayerPrefs::SetInt(key, muted ? 1 : 0);
    return muted;
}
} // namespace

engine::Event<bool>& MuteButtons::OnMusicStatusChange() {
    return Events().music;
}
engine::Event<bool>& MuteButtons::OnSFXStatusChange() {
    return Events().sfx;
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
    // With "Music" at 0.8, the master gets 0.8, or 0 when muted; the 0.8 stays in defaultMusicVol
    // for a later unmute.
    engine::Audio::SetCategoryVolume("Music_Master", musicMuted ? 0.0f : defaultMusicVol);
    engine::Audio::SetCategoryVolume("SFX_Master", sfxMuted ? 0.0f : defaultSFXVol);
    ShowMusic(musicMuted);
    ShowSFX(sfxMuted);

    // The handlers hold a Ref and test it on each call, while the raw pointer passed last is the
    // key that UnsubscribeOwner uses.
    engine::Ref<MuteButtons> self(this);
    Events().music.Subscribe(
        [self](bool muted) {
            if (MuteButtons* b = self.get()) b->ShowMusic(muted);
        },
        this);
    Events().sfx.Subscribe(
        [self](bool muted) {
            if (MuteButtons* b = self.get()) b->ShowSFX(muted);
        },
        this);
    m_subscribed = true;
}

void MuteButtons::OnDestroy() {
    // Stays false if Awake never ran, and then there is nothing to remove.
    if (!m_subscribed) return;
    Events().music.UnsubscribeOwner(this);
    Events().sfx.UnsubscribeOwner(this);
}

void MuteButtons::OnMuteMusic() {
    const bool muted = Flip(kMutedMusicKey);
    engine::Audio::SetCategoryVolume("Music_Master", muted ? 0.0f : defaultMusicVol);
    // This instance's own images also change through the event, so no direct ShowMusic call is
    // needed.
    Events().music.Raise(muted);
}

void MuteButtons::OnMuteSFX() {
    const bool muted = Flip(kMutedSFXKey);
    engine::Audio::SetCategoryVolume("SFX_Master", muted ? 0.0f : defaultSFXVol);
    Events().sfx.Raise(muted);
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
