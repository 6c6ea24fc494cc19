/*
 * Reads sound categories and items from designer files, builds a synthesis recipe for each item,
 * and registers the result with the engine. ParseAudio reads the first file's categories and then
 * its items; AddAudioItems appends items of further files, which may name those categories. The
 * items and recipes lists grow together, so the same index in both belongs to one sound. Faults
 * collect in the JsonReader, and the first is returned.
 */
#include "content/AudioData.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "content/DataReaders.h"
#include "engine/audio/Audio.h"
#include "engine/storage/JsonReader.h"

namespace content {

using engine::Json;
using engine::JsonReader;

namespace {

// Sounds are synthesised at start; these keep that work and memory bounded.
constexpr float kMaxSoundSeconds = 60;
constexpr float kMaxEchoDelay = 5;
constexpr size_t kMaxNotes = 1024;
constexpr size_t kMaxLayers = 16;
// Counted over all the sound files together, not for each one.
constexpr size_t kMaxItems = 1024;
// Bounds one item's sounding time, summed over its layers and their notes.
constexpr double kMaxVoiceSeconds = 600;

// The sound of an item that names no recipe: a short, soft sine blip.
engine::SoundRecipe DefaultRecipe(float length) {
    engine::SoundLayer l;
    l.pitch = 660;
    l.pitchEnd = 520;
    // An item of 2 seconds gets a blip of 0.12, one of 0.05 seconds a blip of 0.05.
    l.duration = std::min(length, 0.12f);
    l.release = 0.06f;
    l.volume = 0.35f;
    l.lowpass = 3000;
    return {{l}, 0, 0.3f};
}

void CheckRange(JsonReader& r, const std::string& path, const char* key, float v, float lo,
                float hi) {
    // Both ends are allowed. NaN fails both comparisons and so is reported too.
    if (v >= lo && v <= hi) return;
    char what[64];
    std::snprintf(what, sizeof what, "expected a number from %g to %g", lo, hi);
    r.Error(JsonReader::Member(path, key), what);
}

// Reads one layer of a recipe. Each value is stored even when it is out of range, with the error
// in the reader, so the result may be used only if the reader is still Ok.
engine::SoundLayer ParseLayer(JsonReader& r, const Json& o, const std::string& p) {
    engine::SoundLayer l;
    const std::string wave = r.RequireString(o, "wave", p);
    static const std::pair<const char*, engine::SoundWave> kWaves[] = {
        {"sine", engine::SoundWave::Sine},
        {"square", engine::SoundWave::Square},
        {"saw", engine::SoundWave::Saw},
        {"triangle", engine::SoundWave::Triangle},
        {"noise", engine::SoundWave::Noise}};
    bool known = false;
    for (const auto& [name, w] : kWaves)
        if (wave == name) {
            l.wave = w;
            known = true;
        }
    // Skipped once an error stands, so a missing "wave" is not also reported as an unknown one.
    if (!known && r.Ok())
        r.Error(JsonReader::Member(p, "wave"),
                "expected \"sine\", \"square\", \"saw\", \"triangle\" or \"noise\", got \"" + wave +
                    "\"");
    l.pitch = r.OptionalFloat(o, "pitch", p, 440); // noise needs none
    if (l.pitch <= 0) r.Error(JsonReader::Member(p, "pitch"), "expected a positive number of Hz");
    // Unlike the pitch, 0 passes here, as that is also what an absent "pitchEnd" reads as.
    l.pitchEnd = r.OptionalFloat(o, "pitchEnd", p, 0);
    if (l.pitchEnd < 0)
        r.Error(JsonReader::Member(p, "pitchEnd"), "expected a positive number of Hz");
    l.start = r.OptionalFloat(o, "start", p, 0);
    l.duration = r.OptionalFloat(o, "duration", p, l.duration);
    // Sets only the upper limit: -1e30 leaves the lower end open for the checks below, which word
    // it for each key. Keys left out keep their defaults and are not tested.
    for (const char* key : {"start", "duration", "attack", "decay", "release", "step"})
        if (o.Has(key))
            CheckRange(r, p, key, r.OptionalFloat(o, key, p, 0), -1e30f, kMaxSoundSeconds);
    if (l.duration <= 0)
        r.Error(JsonReader::Member(p, "duration"), "expected a positive number of seconds");
    l.attack = r.OptionalFloat(o, "attack", p, l.attack);
    l.decay = r.OptionalFloat(o, "decay", p, l.decay);
    l.release = r.OptionalFloat(o, "release", p, l.release);
    // Zero is fine for these four; duration and step have checks of their own that refuse it.
    for (auto [key, v] : {std::pair{"start", l.start},
                          {"attack", l.attack},
                          {"decay", l.decay},
                          {"release", l.release}})
        if (v < 0) r.Error(JsonReader::Member(p, key), "expected zero or more seconds");
    l.sustain = r.OptionalFloat(o, "sustain", p, l.sustain);
    CheckRange(r, p, "sustain", l.sustain, 0, 1);
    l.volume = r.OptionalFloat(o, "volume", p, l.volume);
    CheckRange(r, p, "volume", l.volume, 0, 1);
    l.noise = r.OptionalFloat(o, "noise", p, 0);
    CheckRange(r, p, "noise", l.noise, 0, 1);
    l.pan = r.OptionalFloat(o, "pan", p, 0);
    CheckRange(r, p, "pan", l.pan, -1, 1);
    l.lowpass = r.OptionalFloat(o, "lowpass", p, 0);
    if (l.lowpass < 0)
        r.Error(JsonReader::Member(p, "lowpass"), "expected zero (none) or a cutoff in Hz");
    l.vibratoRate = r.OptionalFloat(o, "vibratoRate", p, 0);
    l.vibratoDepth = r.OptionalFloat(o, "vibratoDepth", p, 0);
    l.step = r.OptionalFloat(o, "step", p, l.step);
    if (l.step <= 0)
        r.Error(JsonReader::Member(p, "step"), "expected a positive number of seconds");
    if (o.Has("notes")) {
        Json notes = r.RequireArray(o, "notes", p);
        const std::string np = JsonReader::Member(p, "notes");
        // An oversized list is replaced by an empty value, so the loop below does not work through
        // it.
        if (!content::CheckSize(r, notes, np, kMaxNotes)) notes = Json();
        for (size_t i = 0; i < notes.Size(); ++i) {
            const Json n = notes.At(i);
            // A rest keeps its place in the list: [0, null, 7] gives three entries with the middle
            // one empty.
            if (n.IsNull())
                l.notes.emplace_back(std::nullopt); // a rest
            else
                l.notes.emplace_back(r.ExpectFloat(n, JsonReader::Index(np, i)));
        }
    }
    l.scatter = r.OptionalInt(o, "scatter", p, 0);
    if (l.scatter < 0 || l.scatter > 1000)
        r.Error(JsonReader::Member(p, "scatter"), "expected a count from 0 to 1000");
    l.pitchSpread = r.OptionalFloat(o, "pitchSpread", p, 0);
    return l;
}

// Builds an item's recipe from its "synth" object, or the default blip when it has none. The
// layers are read first, then their total sounding time is bounded, then the optional echo is
// read.
engine::SoundRecipe ParseRecipe(JsonReader& r, const Json& item, const std::string& itemPath,
                                float length) {
    if (!item.Has("synth")) return DefaultRecipe(length);
    const Json synth = r.RequireObject(item, "synth", itemPath);
    const std::string p = JsonReader::Member(itemPath, "synth");
    engine::SoundRecipe recipe;
    Json layers = r.RequireArray(synth, "layers", p);
    if (!content::CheckSize(r, layers, JsonReader::Member(p, "layers"), kMaxLayers))
        layers = Json();
    for (size_t i = 0; i < layers.Size(); ++i) {
        const std::string lp = JsonReader::Index(JsonReader::Member(p, "layers"), i);
        // A layer that is no object is reported and left out, and the others are still read.
        if (r.ExpectObject(layers.At(i), lp))
            recipe.layers.push_back(ParseLayer(r, layers.At(i), lp));
    }
    // Each note is synthesised sample by sample at start: bound the voices an item sounds.
    double voiceSeconds = 0;
    for (const engine::SoundLayer& l : recipe.layers) {
        // Notes take the place of scatter in the count, and a scatter of 0 still sounds once.
        // Eight notes of 0.5 seconds with a release of 0.25 come to 6 seconds; a scatter of 1000
        // with the same times comes to 750 and is refused.
        const size_t voices =
            l.notes.empty() ? static_cast<size_t>(std::max(1, l.scatter)) : l.notes.size();
        // Negative times are faults already reported; clamping keeps them from lowering the sum.
        voiceSeconds +=
            static_cast<double>(voices) * (std::max(0.0f, l.duration) + std::max(0.0f, l.release));
    }
    // The sum means something only when the values behind it were read without error.
    if (r.Ok() && voiceSeconds > kMaxVoiceSeconds)
        r.Error(JsonReader::Member(p, "layers"),
                "expected at most " + std::to_string(static_cast<int>(kMaxVoiceSeconds)) +
                    " seconds of notes (count x (duration + release), over every layer)");
    if (synth.Has("echo")) {
        const Json echo = r.RequireObject(synth, "echo", p);
        const std::string ep = JsonReader::Member(p, "echo");
        recipe.echoDelay = r.RequireFloat(echo, "delay", ep);
        // As with the layer times, only the upper limit is set here; the next check refuses zero
        // and below.
        CheckRange(r, ep, "delay", recipe.echoDelay, -1e30f, kMaxEchoDelay);
        if (recipe.echoDelay <= 0)
            r.Error(JsonReader::Member(ep, "delay"), "expected a positive number of seconds");
        recipe.echoFeedback = r.OptionalFloat(echo, "feedback", ep, recipe.echoFeedback);
        // Kept below 1 so that the repeats die away.
        CheckRange(r, ep, "feedback", recipe.echoFeedback, 0, 0.95f);
    }
    return recipe;
}

} // namespace

namespace {

// The "items" array of an audio file, added to `out`; names must be new across files.
void ReadItems(JsonReader& r, const Json& root, AudioData& out) {
    // Rebuilt from what is already in out, so an item of a second file can use the first file's
    // categories and cannot repeat its names.
    std::set<std::string> categoryNames, itemNames;
    for (const auto& c : out.categories)
        categoryNames.insert(c.name);
    for (const auto& d : out.items)
        itemNames.insert(d.name);
    Json items = r.RequireArray(root, "items", "");
    // With 1000 items present, a file of 25 more makes 1025 and is refused before any of them is
    // added.
    if (items.Size() + out.items.size() > kMaxItems) {
        r.Error("items", "expected at most " + std::to_string(kMaxItems) +
                             " audio items over every sound file, has " +
                             std::to_string(items.Size() + out.items.size()));
        return;
    }
    for (size_t i = 0; i < items.Size(); ++i) {
        std::string p = JsonReader::Index("items", i);
        const Json it = items.At(i);
        engine::AudioItemDesc d;
        d.name = r.RequireString(it, "name", p);
        d.category = r.RequireString(it, "category", p);
        d.length = r.RequireFloat(it, "length", p);
        CheckRange(r, p, "length", d.length, -1e30f, kMaxSoundSeconds);
        d.loop = r.OptionalBool(it, "loop", p, false);
        d.volume = r.OptionalFloat(it, "volume", p, 1);
        if (d.length <= 0)
            r.Error(JsonReader::Member(p, "length"), "expected a positive number of seconds");
        CheckRange(r, p, "volume", d.volume, 0, 1);
        if (!categoryNames.count(d.category))
            r.Error(JsonReader::Member(p, "category"),
                    "expected a category of \"categories\", got \"" + d.category + "\"");
        // The insert is both the test and the record: it fails when the name is already in the
        // set.
        if (!itemNames.insert(d.name).second)
            r.Error(JsonReader::Member(p, "name"),
                    "expected a new item name, got \"" + d.name + "\" again");
        // The recipe is built while d still holds its length, before d is moved. Both lists get an
        // entry even for a faulty item, which keeps their indexes in step.
        out.recipes.push_back(ParseRecipe(r, it, p, d.length));
        out.items.push_back(std::move(d));
    }
}

} // namespace

std::optional<AudioData> ParseAudio(std::string_view text, std::string& error,
                                    const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    AudioData out;
    std::set<std::string> categoryNames;
    if (r.Ok() && r.ExpectObject(root, "")) {
        Json cats = r.RequireArray(root, "categories", "");
        for (size_t i = 0; i < cats.Size(); ++i) {
            std::string p = JsonReader::Index("categories", i);
            AudioCategoryDesc c;
            c.name = r.RequireString(cats.At(i), "name", p);
            c.parent = r.OptionalString(cats.At(i), "parent", p, "");
            c.volume = r.OptionalFloat(cats.At(i), "volume", p, 1);
            CheckRange(r, p, "volume", c.volume, 0, 1);
            // Tested before the category's own name is added, so it cannot be its own parent. As
            // parents must come earlier in the list, no cycle can form.
            if (!c.parent.empty() && !categoryNames.count(c.parent))
                r.Error(JsonReader::Member(p, "parent"),
                        "expected a category listed earlier, got \"" + c.parent + "\"");
            if (!categoryNames.insert(c.name).second)
                r.Error(JsonReader::Member(p, "name"),
                        "expected a new category name, got \"" + c.name + "\" again");
            out.categories.push_back(std::move(c));
        }
        // Runs after the categories because it checks each item's category against those in out.
        ReadItems(r, root, out);
    }
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    return out;
}

// Appends a further file's items to data; categories in that file are not read. On failure some of
// its items may already be in data, so the caller should drop it, as LoadAudio does.
bool AddAudioItems(AudioData& data, std::string_view text, std::string& error,
                   const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    if (r.Ok() && r.ExpectObject(root, "")) ReadItems(r, root, data);
    if (!r.Ok()) {
        error = r.FirstError();
        return false;
    }
    return true;
}

std::optional<AudioData> LoadAudio(std::string& error) {
    auto text = LoadDesignerText("audio.json", error);
    if (!text) return std::nullopt;
    auto data = ParseAudio(*text, error);
    if (!data) return std::nullopt;
    auto voices = LoadDesignerText(kVoicesFile, error);
    if (!voices || !AddAudioItems(*data, *voices, error, kVoicesFile)) return std::nullopt;
    return data;
}

void RegisterAudio(const AudioData& data) {
    // Categories go first and in file order, so a parent is registered before its children and
    // every category before the items that name it.
    for (const auto& c : data.categories)
        engine::Audio::RegisterCategory(c.name, c.volume, c.parent);
    for (const auto& d : data.items)
        engine::Audio::RegisterItem(d);
}

} // namespace content
