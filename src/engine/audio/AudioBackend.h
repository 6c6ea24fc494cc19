#pragma once
// The device side of the sound toolkit. The window frontend makes sound through it; headless
// runs install none. Audio calls it on every change of an instance; volumes passed are the
// effective ones (item x handle x category chain).
#include "engine/audio/AudioHandle.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(AudioHandle handle, int itemIndex, float volume) = 0;
    virtual void Stop(AudioHandle handle) = 0;
    virtual void SetVolume(AudioHandle handle, float volume) = 0;
    virtual void Pause(AudioHandle handle) = 0;
    virtual void Resume(AudioHandle handle) = 0;
};

} // namespace engine
