#pragma once
// The device side of the sound toolkit. The window frontend makes sound through it; headless
// runs install none. Audio tells it of every change of an instance, so a backend never has to
// poll: Start when an instance begins (or when the backend is installed while it plays), Stop
// when it ends for any reason (stopped, ran out, cut for a new instance, Clear/Reset, backend
// swapped out), Pause/Resume when its category chain pauses or unpauses, SetVolume when its
// effective volume changes. Volumes passed are the effective ones (item x handle x category
// chain). The item's description is Audio::GetItem(itemIndex).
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
