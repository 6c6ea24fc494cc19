#pragma once
// Sound through SDL_mixer: every audio item is synthesised once into a chunk when its recipe
// is set, and every live instance of the Audio module plays on a mixer channel of its own.
// Volumes arrive already multiplied through the category chain; pausing a category pauses
// its channels. A channel whose sound ran out may be reused at once, so each channel
// remembers which instance owns it and a late Stop of an older instance leaves it alone.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundRecipe.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = Audio::kMaxInstances;

    MixerAudioBackend() = default;
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // Opens the sound device; false with a reason when there is none.
    bool Open(std::string& error);
    // Uninstall from Audio first (Audio::SetBackend(nullptr)).
    void Close();
    bool isOpen() const { return m_open; }

    // Synthesises the sound of one item (by Audio's item index).
    void SetSound(int itemIndex, const SoundRecipe& recipe, float length, bool loop,
                  const std::string& name);

    void Start(AudioHandle handle, int itemIndex, float volume) override;
    void Stop(AudioHandle handle) override;
    void SetVolume(AudioHandle handle, float volume) override;
    void Pause(AudioHandle handle) override;
    void Resume(AudioHandle handle) override;
    // Silences everything at once (something covers the game) and later lets exactly the
    // sounds that were playing go on; sounds the game had paused stay paused.
    void HoldAll(bool hold);

    // The channel an instance plays on; -1 when it has none.
    int ChannelOf(AudioHandle handle) const;

private:
    struct Sound {
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
        bool loop = false;
    };
    void FreeSounds();

    bool m_open = false;
    std::vector<Sound> m_sounds;               // by item index
    std::array<uint32_t, kChannels> m_owner{}; // instance id per channel, 0 = free
    std::vector<int> m_held;                   // channels HoldAll paused
    bool m_holding = false;
};

} // namespace engine
