#pragma once
// The sound file assets/audio.json: categories (with their parent and default volume) and the
// audio items the game plays by name; assets/voices.json adds the characters' voice items.
//
// {"categories": [{"name": text, "parent"?: earlier category, "volume"?: 0..1}, ...],
//  "items": [{"name": text, "category": name, "length": seconds up to 60, "loop"?: bool,
//             "volume"?: 0..1, "synth"?: recipe}, ...] (at most 1024 over every sound file)}
// recipe = {"layers": [layer, ...] (at most 16), "echo"?: {"delay": up to 5 s, "feedback":
// 0..0.95}} layer = {"wave": "sine"|"square"|"saw"|"triangle"|"noise", "pitch", "pitchEnd" (Hz),
//          "start", "duration", "attack", "decay", "release", "step" (seconds, each up to 60),
//          "sustain", "volume", "noise" (0..1), "pan" (-1..1), "lowpass" (Hz, 0 none),
//          "vibratoRate", "vibratoDepth", "notes": [semitones or null (a rest), ...] (at most
//          1024; one every "step"), "scatter": 0..1000 (notes at random times), "pitchSpread"}
// An item sounds at most 600 seconds of notes: notes (or scatter) x (duration + release),
// summed over its layers. Every file also keeps the bounds of DataReaders.h (4 MiB, nesting
// 64 deep, 4096 entries in any one array or object).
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
// Adds the items of a further file, {"items": [...]} in the item shape above, to `data`; they
// use `data`'s categories and their names must be new. The characters' voices live in their
// own, generated file. False with `error` set on bad data.
bool AddAudioItems(AudioData& data, std::string_view text, std::string& error,
                   const std::string& fileName);
inline constexpr const char* kVoicesFile = "voices.json";
// audio.json, then voices.json added to it.
std::optional<AudioData> LoadAudio(std::string& error);
// Registers every category and item with the engine's audio.
void RegisterAudio(const AudioData& data);

} // namespace content
