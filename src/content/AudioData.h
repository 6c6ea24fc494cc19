#pragma once
// The sound file assets/audio.json: categories (with their parent and default volume) and the
// audio items the game plays by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioItemDesc.h"
#include "engine/audio/SoundRecipe.h"

namespace content {

struct AudioCategoryDesc {
    std::string name;
    std::string parent; // "" for a top category
    float volume = 1;
};

struct AudioData {
    std::vector<AudioCategoryDesc> categories; // parents before children
    std::vector<engine::AudioItemDesc> items;
    // How the window frontend synthesises each item, in the order of `items`. An item
    // without a "synth" member gets a soft blip.
    std::vector<engine::SoundRecipe> recipes;
};

std::optional<AudioData> ParseAudio(std::string_view text, std::string& error,
                                    const std::string& fileName = "audio.json");
std::optional<AudioData> LoadAudio(std::string& error);
// Registers every category and item with the engine's audio.
void RegisterAudio(const AudioData& data);

} // namespace content
