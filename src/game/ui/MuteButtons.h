#pragma once
// The settings screen's music and sound switches. They drive the master categories
// "Music_Master" and "SFX_Master" and remember their state under "MutedMusic" / "MutedSFX";
// every MuteButtons in the scene shows the current state through the two static events.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MuteButtons : public engine::Component {
public:
    static constexpr const char* kMutedMusicKey = "MutedMusic";
    static constexpr const char* kMutedSFXKey = "MutedSFX";

    // Raised with the new muted state.
    static engine::Event<bool>& OnMusicStatusChange();
    static engine::Event<bool>& OnSFXStatusChange();

    // ---- designer fields: the button images (on shown while not muted) ----
    engine::Ref<engine::GameObject> musicOn;
    engine::Ref<engine::GameObject> musicOff;
    engine::Ref<engine::GameObject> SFXOn;
    engine::Ref<engine::GameObject> SFXOff;

    // Volumes of "Music" and "SFX" at creation: what an unmuted master is set to.
    float defaultMusicVol = 1;
    float defaultSFXVol = 1;

    MuteButtons();

    void OnMuteMusic();
    void OnMuteSFX();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowMusic(bool muted);
    void ShowSFX(bool muted);
    bool m_subscribed = false;
};

} // namespace game
