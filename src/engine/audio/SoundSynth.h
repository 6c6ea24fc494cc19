#pragma once
// Turns a SoundRecipe into 16-bit interleaved stereo samples. Looping items wrap what rings
// past their end back onto their start, so the loop has no seam; one-shots are cut at their
// length with a short fade so they end without a click. The same seed gives the same sound.
#include <cstdint>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class SoundSynth {
public:
    static void Render(const SoundRecipe& recipe, float length, bool loop, int sampleRate,
                       uint32_t seed, std::vector<int16_t>& stereoOut);
    // A stable seed from an item name, so every start of the game sounds the same.
    static uint32_t SeedFor(const char* name);
};

} // namespace engine
