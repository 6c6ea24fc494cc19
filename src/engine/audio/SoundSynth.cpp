/*
 * Renders a recipe by adding: each layer becomes a list of notes, each note is summed into float
 * left and right buffers, and the finished mix then gets echo, end fade and conversion to 16 bits.
 * One random generator serves scatter and noise in turn, so the result depends on the order of
 * layers and notes as well as on the seed.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * Mathf::PI;

// Xorshift generator. The state must not be 0, because every step would then give 0 again.
struct Rng {
    uint32_t s;
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result cannot round up to 1.
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; } // [0, 1)
    float Signed() { return Unit() * 2.0f - 1.0f; }
};

float Envelope(const SoundLayer& l, float t) {
    auto held = [&](float u) {
        if (u < l.attack) return l.attack > 0 ? u / l.attack : 1.0f;
        u -= l.attack;
        // With decay 0 this test fails, since u is at least 0 here, so nothing is divided by zero.
        if (u < l.decay) return 1.0f - (1.0f - l.sustain) * (u / l.decay);
        return l.sustain;
    };
    if (t < l.duration) return held(t);
    // The release falls from the level reached when the note ends, not from sustain: with attack
    // 0.1 and duration 0.05 it starts at 0.5.
    const float off = held(l.duration);
    if (l.release <= 0) return 0.0f;
    return std::max(0.0f, off * (1.0f - (t - l.duration) / l.release));
}

float Wave(SoundWave w, float phase, Rng& rng) {
    switch (w) {
    case SoundWave::Sine:
        return std::sin(kTwoPi * phase);
    case SoundWave::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case SoundWave::Saw:
        return 2.0f * phase - 1.0f;
    case SoundWave::Triangle:
        return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    case SoundWave::Noise:
        return rng.Signed();
    }
    return 0.0f;
}

struct Note {
    float start;
    float pitch;
};

void RenderNote(const SoundLayer& l, const Note& n, int rate, bool loop, Rng& rng,
                std::vector<float>& left, std::vector<float>& right) {
    const long total = static_cast<long>(left.size());
    const long first = std::lround(n.start * static_cast<float>(rate));
    const long count = std::lround((l.duration + std::max(0.0f, l.release)) * rate);
    // The ratio comes from the layer's pitch, so transposed notes slide by the same interval.
    const float endRatio = l.pitchEnd > 0 ? l.pitchEnd / l.pitch : 1.0f;
    // One-pole low-pass weight; 1 passes the sample through unchanged.
    const float lpA = l.lowpass > 0 ? 1.0f - std::exp(-kTwoPi * l.lowpass / rate) : 1.0f;
    // Equal-power pan, unity in the middle.
    const float angle = (std::clamp(l.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * Mathf::PI;
    const float gl = std::cos(angle) * 1.41421356f, gr = std::sin(angle) * 1.41421356f;
    float phase = 0, filtered = 0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (loop) {
            at %= total;
        } else if (at >= total) {
            break;
        }
        const float t = static_cast<float>(i) / rate;
        float freq = n.pitch;
        // Halfway through a slide from 440 to 220 Hz this gives about 311 Hz; the end pitch then
        // holds through the release.
        if (endRatio != 1.0f) freq *= std::pow(endRatio, std::min(1.0f, t / l.duration));
        if (l.vibratoDepth != 0)
            freq *= std::exp2(l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t) / 12.0f);
        float s = Wave(l.wave, phase, rng);
        if (l.noise > 0 && l.wave != SoundWave::Noise)
            s = s * (1.0f - l.noise) + rng.Signed() * l.noise;
        filtered += lpA * (s - filtered);
        const float v = filtered * Envelope(l, t) * l.volume;
        left[at] += v * gl;
        right[at] += v * gr;
        // Phase is accumulated rather than computed from t, so a changing frequency causes no
        // jumps. Wave expects it in 0..1.
        phase += freq / rate;
        phase -= std::floor(phase);
    }
}

// Works in place, so echoes are echoed again: with feedback 0.3 a peak of 1 returns as 0.3, then
// 0.09.
void Echo(std::vector<float>& buf, long delay, float feedback, bool loop) {
    const long n = static_cast<long>(buf.size());
    if (delay <= 0 || delay >= n) return;
    // A loop's start hears the echo of its end, so the seam stays smooth.
    for (long i = loop ? 0 : delay; i < n; ++i)
        buf[i] += buf[(i - delay + n) % n] * feedback;
}

} // namespace

uint32_t SoundSynth::SeedFor(const char* name) {
    uint32_t h = 2166136261u;
    for (const char* p = name; *p; ++p)
        h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
    return h ? h : 1u;
}

void SoundSynth::Render(const SoundRecipe& recipe, float length, bool loop, int rate, uint32_t seed,
                        std::vector<int16_t>& out) {
    // At least one frame, so the loop wrap never takes a remainder by zero.
    const long total = std::max(1L, std::lround(length * static_cast<float>(rate)));
    std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
    Rng rng{seed ? seed : 1u};
    std::vector<Note> notes;
    for (const SoundLayer& l : recipe.layers) {
        // Pitch and duration are divisors in RenderNote.
        if (l.pitch <= 0 || l.duration <= 0) continue;
        notes.clear();
        if (!l.notes.empty()) {
            // A rest still uses up its step: with step 0.25 the third entry starts 0.5 seconds
            // after the layer does.
            for (size_t k = 0; k < l.notes.size(); ++k)
                if (l.notes[k])
                    notes.push_back({l.start + static_cast<float>(k) * l.step,
                                     l.pitch * std::exp2(*l.notes[k] / 12.0f)});
        } else if (l.scatter > 0) {
            // Braces evaluate left to right, so position is drawn before pitch and a seed repeats
            // exactly.
            for (int k = 0; k < l.scatter; ++k)
                notes.push_back({l.start + rng.Unit() * std::max(0.0f, length - l.start),
                                 l.pitch * std::exp2(rng.Signed() * l.pitchSpread / 12.0f)});
        } else {
            notes.push_back({l.start, l.pitch});
        }
        for (const Note& n : notes)
            RenderNote(l, n, rate, loop, rng, left, right);
    }
    if (recipe.echoDelay > 0) {
        const long d = std::lround(recipe.echoDelay * static_cast<float>(rate));
        Echo(left, d, recipe.echoFeedback, loop);
        Echo(right, d, recipe.echoFeedback, loop);
    }
    if (!loop) {
        const long fade = std::min(total, static_cast<long>(rate / 200)); // 5 ms
        for (long i = 0; i < fade; ++i) {
            // i counts back from the end, so the last frame becomes exactly 0.
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            left[total - 1 - i] *= g;
            right[total - 1 - i] *= g;
        }
    }
    out.resize(static_cast<size_t>(total) * 2);
    for (long i = 0; i < total; ++i) {
        // tanh keeps quiet sounds as they are and rounds off peaks instead of clipping.
        out[2 * i] = static_cast<int16_t>(std::lround(std::tanh(left[i]) * 32767.0f));
        out[2 * i + 1] = static_cast<int16_t>(std::lround(std::tanh(right[i]) * 32767.0f));
    }
}

} // namespace engine
