#include "content/AudioData.h"

#include <set>

#include "engine/audio/Audio.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/Resources.h"

namespace content {

using engine::Json;
using engine::JsonReader;

std::optional<AudioData> ParseAudio(std::string_view text, std::string& error,
                                    const std::string& fileName) {
    JsonReader r(fileName);
    Json root = r.Parse(text);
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
            if (c.volume < 0 || c.volume > 1) r.Error(JsonReader::Member(p, "volume"), "expected a number from 0 to 1");
            if (!c.parent.empty() && !categoryNames.count(c.parent))
                r.Error(JsonReader::Member(p, "parent"), "expected a category listed earlier, got \"" + c.parent + "\"");
            if (!categoryNames.insert(c.name).second)
                r.Error(JsonReader::Member(p, "name"), "expected a new category name, got \"" + c.name + "\" again");
            out.categories.push_back(std::move(c));
        }
        Json items = r.RequireArray(root, "items", "");
        std::set<std::string> itemNames;
        for (size_t i = 0; i < items.Size(); ++i) {
            std::string p = JsonReader::Index("items", i);
            const Json it = items.At(i);
            engine::AudioItemDesc d;
            d.name = r.RequireString(it, "name", p);
            d.category = r.RequireString(it, "category", p);
            d.length = r.RequireFloat(it, "length", p);
            d.loop = r.OptionalBool(it, "loop", p, false);
            d.volume = r.OptionalFloat(it, "volume", p, 1);
            if (d.length <= 0) r.Error(JsonReader::Member(p, "length"), "expected a positive number of seconds");
            if (d.volume < 0 || d.volume > 1) r.Error(JsonReader::Member(p, "volume"), "expected a number from 0 to 1");
            if (!categoryNames.count(d.category))
                r.Error(JsonReader::Member(p, "category"), "expected a category of \"categories\", got \"" + d.category + "\"");
            if (!itemNames.insert(d.name).second)
                r.Error(JsonReader::Member(p, "name"), "expected a new item name, got \"" + d.name + "\" again");
            out.items.push_back(std::move(d));
        }
    }
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    return out;
}

std::optional<AudioData> LoadAudio(std::string& error) {
    auto text = engine::Resources::LoadText("audio.json");
    if (!text) {
        error = "audio.json: cannot be read from the assets folder '" + engine::Resources::Root() + "'";
        return std::nullopt;
    }
    return ParseAudio(*text, error);
}

void RegisterAudio(const AudioData& data) {
    for (const auto& c : data.categories) engine::Audio::RegisterCategory(c.name, c.volume, c.parent);
    for (const auto& d : data.items) engine::Audio::RegisterItem(d);
}

} // namespace content
