#pragma once
// How the window frontend synthesises one audio item: a few layers of tone or noise, each
// with its own envelope, pitch (and slide), optional note sequence or random scatter of
// copies (bubbles), mixed and given an optional echo. Plain data so designer files can
// describe it without knowing the sound device.
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class SoundWave : unsigned char { Sine, Square, Saw, Triangle, Noise };

struct SoundLayer {
    SoundWave wave = SoundWave::Sine;
    float pitch = 440;     // Hz at the start of a note
    float pitchEnd = 0;    // Hz at the end of a note (exponential slide); 0 = no slide
    float start = 0;       // seconds into the item
    float duration = 0.2f; // seconds a note is held (before its release)
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.08f;
    float volume = 0.5f;
    float noise = 0;                         // 0..1: share of white noise mixed into the tone
    float lowpass = 0;                       // cutoff in Hz; 0 = none
    float vibratoRate = 0, vibratoDepth = 0; // Hz, semitones
    float pan = 0;                           // -1 left .. 1 right
    // A melody: semitone offsets from `pitch`, one per `step` seconds; a missing value is a
    // rest. Each note lasts `duration`.
    std::vector<std::optional<float>> notes;
    float step = 0.25f;
    // Random copies over the item's length (bubbles, drips): count, and the spread of their
    // pitch in semitones either side of `pitch`.
    int scatter = 0;
    float pitchSpread = 0;
};

struct SoundRecipe {
    std::vector<SoundLayer> layers;
    float echoDelay = 0; // seconds; 0 = no echo
    float echoFeedback = 0.3f;
};

} // namespace engine
