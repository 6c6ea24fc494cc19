/*
 * Renders short recipes with SoundSynth::Render and measures the samples instead of comparing them
 * with stored audio. Tone builds a layer with a flat level, Left takes one channel out of the
 * stereo output, Rms tells sound from silence and UpCrossings estimates pitch. Measuring windows
 * are frame ranges written as fractions of kRate, so kRate / 10 is a tenth of a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/SoundSynth.h"

using namespace engine;

namespace {

constexpr int kRate = 8000; // small buffers; the arithmetic does not depend on the rate

// No decay and a sustain of 1 keep the level flat between two 10 ms ramps, so a window inside the
// note measures a steady tone. Fields not set here keep their defaults.
SoundLayer Tone(SoundWave w, float pitch, float duration) {
    SoundLayer l;
    l.wave = w;
    l.pitch = pitch;
    l.duration = duration;
    l.attack = 0.01f;
    l.decay = 0;
    l.sustain = 1;
    l.release = 0.01f;
    l.volume = 0.5f;
    return l;
}

// Samples alternate left and right, hence the step of 2. Dividing by 32767 maps the largest
// positive sample to 1.
std::vector<float> Left(const std::vector<int16_t>& s) {
    std::vector<float> out;
    for (size_t i = 0; i < s.size(); i += 2)
        out.push_back(s[i] / 32767.0f);
    return out;
}

// Covers from up to but not including to, which must not exceed the size of v. An empty range
// gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& v, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += v[i] * v[i];
    return to > from ? static_cast<float>(std::sqrt(sum / (to - from))) : 0.0f;
}

// Counts one crossing per cycle of a plain wave, so the result divided by the window's seconds is
// the frequency. Landing exactly on 0 counts once, since the next step no longer starts below 0.
int UpCrossings(const std::vector<float>& v, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (v[i - 1] < 0 && v[i] >= 0) ++n;
    return n;
}

TEST(SoundSynthTest, EveryWaveSoundsAtItsPitchWithinItsLength) {
    struct Case {
        SoundWave wave;
        bool pitched;
    };
    const Case cases[] = {{SoundWave::Sine, true},
                          {SoundWave::Square, true},
                          {SoundWave::Saw, true},
                          {SoundWave::Triangle, true},
                          {SoundWave::Noise, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        std::vector<int16_t> pcm;
        SoundSynth::Render({{Tone(c.wave, 200, 0.5f)}, 0, 0.3f}, 1.0f, false, kRate, 7, pcm);
        ASSERT_EQ(pcm.size(), 2u * kRate); // stereo frames for exactly the length
        const auto l = Left(pcm);
        EXPECT_GT(Rms(l, kRate / 10, kRate * 4 / 10), 0.2f);
        EXPECT_LT(Rms(l, kRate * 6 / 10, kRate), 1e-4f); // released and silent after
        if (c.pitched) {
            // The window runs from 0.1 s to 0.4 s, and 200 Hz over 0.3 s makes 60 cycles. The
            // tolerance allows for cycles cut at its edges.
            EXPECT_NEAR(UpCrossings(l, kRate / 10, kRate * 4 / 10), 60, 2);
        }
        for (float s : l)
            ASSERT_LE(std::fabs(s), 1.0f);
    }
}

TEST(SoundSynthTest, NotesPlayInTheirStepsAndRestsAreSilent) {
    // A note of 0.15 s is over before the next 0.25 s step, so the rest in the second step is
    // truly silent.
    SoundLayer l = Tone(SoundWave::Sine, 200, 0.15f);
    l.notes = {0.0f, std::nullopt, 12.0f}; // a note, a rest, the octave
    l.step = 0.25f;
    std::vector<int16_t> pcm;
    SoundSynth::Render({{l}, 0, 0.3f}, 1.0f, false, kRate, 1, pcm);
    const auto v = Left(pcm);
    const size_t q = kRate / 4;
    EXPECT_NEAR(UpCrossings(v, q / 10, q / 2), 200 * 0.1f, 2);
    EXPECT_LT(Rms(v, q, 2 * q), 1e-4f);
    // Twelve semitones double 200 Hz to 400 Hz. The third step begins at frame 4000, and frames
    // 4200 to 5000 span 0.1 s, so about 40 crossings are due.
    EXPECT_NEAR(UpCrossings(v, 2 * q + q / 10, 2 * q + q / 2), 400 * 0.1f, 2);
}

TEST(SoundSynthTest, APitchSlideEndsAtItsEndPitch) {
    SoundLayer l = Tone(SoundWave::Sine, 100, 1.0f);
    l.pitchEnd = 400;
    std::vector<int16_t> pcm;
    SoundSynth::Render({{l}, 0, 0.3f}, 1.0f, false, kRate, 1, pcm);
    const auto v = Left(pcm);
    // A tone that stayed at 100 Hz would cross about 10 times in either window and one at 400 Hz
    // about 40, so the two limits together demand a rise.
    const int early = UpCrossings(v, 0, kRate / 10),
              late = UpCrossings(v, kRate * 8 / 10, kRate * 9 / 10);
    EXPECT_LT(early, 13);
    EXPECT_GT(late, 28);
}

TEST(SoundSynthTest, LoopsWrapTheirTailSoTheSeamIsSmooth) {
    // A note that rings across the end of a loop continues at its start.
    SoundLayer l = Tone(SoundWave::Sine, 100, 0.4f);
    // Starting at 0.8 s and lasting 0.4 s, the note runs 0.2 s past the end of the 1 s loop.
    l.start = 0.8f;
    std::vector<int16_t> looped, once;
    SoundSynth::Render({{l}, 0, 0.3f}, 1.0f, true, kRate, 1, looped);
    SoundSynth::Render({{l}, 0, 0.3f}, 1.0f, false, kRate, 1, once);
    const auto a = Left(looped), b = Left(once);
    EXPECT_GT(Rms(a, 0, kRate / 10), 0.2f); // the wrapped tail
    EXPECT_LT(Rms(b, 0, kRate / 10), 1e-4f);
    // Across the seam the wave moves by no more than within it.
    EXPECT_LT(std::fabs(a.front() - a.back()), 0.1f);
    // A one-shot is faded out at its end instead of stopping mid-wave.
    EXPECT_LT(std::fabs(b.back()), 0.01f);
}

TEST(SoundSynthTest, TheSameSeedGivesTheSameSoundAndScatterSpreadsCopies) {
    SoundLayer bubble = Tone(SoundWave::Sine, 300, 0.03f);
    bubble.scatter = 12;
    bubble.pitchSpread = 5;
    const SoundRecipe r{{bubble}, 0.1f, 0.3f};
    std::vector<int16_t> a, b, c;
    SoundSynth::Render(r, 2.0f, true, kRate, SoundSynth::SeedFor("Ambience"), a);
    SoundSynth::Render(r, 2.0f, true, kRate, SoundSynth::SeedFor("Ambience"), b);
    // Only the seed differs from the two renders above, so any difference in c comes from the
    // random choices.
    SoundSynth::Render(r, 2.0f, true, kRate, SoundSynth::SeedFor("Ambience_Breach"), c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Copies land all over the loop, not in one place.
    const auto v = Left(a);
    int quartersWithSound = 0;
    // Each window is half a second, 4000 frames of the 2 s loop. Asking for three of the four
    // leaves room for a random gap.
    for (int k = 0; k < 4; ++k)
        if (Rms(v, k * kRate / 2, (k + 1) * kRate / 2) > 0.01f) ++quartersWithSound;
    EXPECT_GE(quartersWithSound, 3);
}

TEST(SoundSynthTest, NoLayersIsSilenceOfTheRightLength) {
    std::vector<int16_t> pcm;
    SoundSynth::Render({}, 0.5f, false, kRate, 1, pcm);
    // Half a second at 8000 frames with two samples each is 8000 samples, which happens to equal
    // kRate.
    ASSERT_EQ(pcm.size(), static_cast<size_t>(kRate));
    for (int16_t s : pcm)
        ASSERT_EQ(s, 0);
}

} // namespace
