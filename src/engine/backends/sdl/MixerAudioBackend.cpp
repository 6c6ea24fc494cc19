/*
 * Renders sound recipes into sample buffers, wraps them as SDL_mixer chunks and plays them on a
 * fixed set of channels. Open must succeed before SetSound, and SetSound must have filled an item
 * before Start can play it. Start records the handle's id against the channel it got, and the
 * calls that take a handle later search that table through ChannelOf.
 */
#include "engine/backends/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// 0.5 becomes 64 of SDL_mixer's 128 steps; values outside 0..1 are clamped first.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

MixerAudioBackend::~MixerAudioBackend() {
    Close();
}

bool MixerAudioBackend::Open(std::string& error) {
    if (m_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    // No format changes allowed: the synthesised chunks are in exactly this format and SDL
    // converts for the hardware.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        // Undoes the start above, so a failed Open leaves no audio subsystem reference behind and
        // can be tried again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    m_owner.fill(0);
    m_open = true;
    return true;
}

void MixerAudioBackend::Close() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    // The chunks are freed after every channel has stopped reading them and while the mixer is
    // still open.
    FreeSounds();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_owner.fill(0);
    m_open = false;
}

void MixerAudioBackend::FreeSounds() {
    for (Sound& s : m_sounds)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    m_sounds.clear();
}

void MixerAudioBackend::SetSound(int itemIndex, const SoundRecipe& recipe, float length, bool loop,
                                 const std::string& name) {
    if (!m_open || itemIndex < 0) return;
    // Growing moves the entries, but a moved vector keeps its buffer, so chunks made earlier still
    // point at their samples.
    if (static_cast<size_t>(itemIndex) >= m_sounds.size()) m_sounds.resize(itemIndex + 1);
    Sound& s = m_sounds[itemIndex];
    if (s.chunk) {
        // The chunk may be playing; stop its channels before its samples go.
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == s.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(s.chunk);
        s.chunk = nullptr;
    }
    SoundSynth::Render(recipe, length, loop, kSampleRate, SoundSynth::SeedFor(name.c_str()), s.pcm);
    s.loop = loop;
    // The chunk refers to s.pcm without copying it, so the buffer must not change or go while the
    // chunk exists. Render may rewrite it above only because the old chunk has been freed by then.
    s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.pcm.data()),
                                static_cast<Uint32>(s.pcm.size() * sizeof(int16_t)));
    if (!s.chunk) Log::Warning("sound \"" + name + "\" could not be made: " + Mix_GetError());
}

// An owner stays recorded after its sound runs out, until Stop or another Start on that channel,
// so the result may be a channel that is already silent.
int MixerAudioBackend::ChannelOf(AudioHandle handle) const {
    if (!handle.valid()) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (m_owner[ch] == handle.id) return ch;
    return -1;
}

void MixerAudioBackend::Start(AudioHandle handle, int itemIndex, float volume) {
    if (!m_open || itemIndex < 0 || static_cast<size_t>(itemIndex) >= m_sounds.size()) return;
    const Sound& s = m_sounds[itemIndex];
    if (!s.chunk) return;
    const int ch = Mix_PlayChannel(-1, s.chunk, s.loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return; // all channels busy: this one stays silent
    Mix_Volume(ch, MixVolume(volume));
    // Replaces the id of an earlier sound that ended here, whose handle then finds no channel.
    m_owner[ch] = handle.id;
}

void MixerAudioBackend::Stop(AudioHandle handle) {
    const int ch = ChannelOf(handle);
    if (ch < 0) return;
    m_owner[ch] = 0;
    Mix_HaltChannel(ch);
}

void MixerAudioBackend::SetVolume(AudioHandle handle, float volume) {
    const int ch = ChannelOf(handle);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioBackend::Pause(AudioHandle handle) {
    const int ch = ChannelOf(handle);
    if (ch >= 0) Mix_Pause(ch);
}

void MixerAudioBackend::Resume(AudioHandle handle) {
    const int ch = ChannelOf(handle);
    if (ch >= 0) Mix_Resume(ch);
}

void MixerAudioBackend::HoldAll(bool hold) {
    // A repeated hold must do nothing: it would empty m_held, find every channel already paused,
    // and leave nothing to resume.
    if (!m_open || hold == m_holding) return;
    m_holding = hold;
    if (hold) {
        m_held.clear();
        for (int ch = 0; ch < kChannels; ++ch) {
            // Mix_Playing also counts paused channels, so the second test keeps those the game
            // paused out of m_held.
            if (Mix_Playing(ch) && !Mix_Paused(ch)) {
                Mix_Pause(ch);
                m_held.push_back(ch);
            }
        }
        return;
    }
    for (int ch : m_held)
        Mix_Resume(ch);
    m_held.clear();
}

} // namespace engine
