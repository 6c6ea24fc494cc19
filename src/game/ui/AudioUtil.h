#pragma once
// The other sound switch: mutes the effect categories ("SFX", "UI", "Ambience", "VO") and
// "Music" directly and remembers the choice under "mute_sfx" / "mute_music". Its state is
// process-wide; the component applies the stored choice at its creation step and plays the
// title sound.
#include "engine/core/Component.h"

namespace game {

class AudioUtil : public engine::Component {
public:
    static constexpr const char* kMuteSFXKey = "mute_sfx";
    static constexpr const char* kMuteMusicKey = "mute_music";
    static constexpr float kUnmutedVOVolume = 0.65f;

    static bool isSFXMuted();
    static bool isMusicMuted();

    static void MuteSFX(bool mute);
    static void MuteMusic(bool mute);
    static void ToggleSFX();
    static void ToggleMusic();

    AudioUtil();
    void Awake() override;
};

} // namespace game
