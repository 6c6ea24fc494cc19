// The shipped roster's characters are complete: each has its nine pictures (three per
// evolution step), both voices, a look of its own, and grows from step to step.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/ArtData.h"
#include "content/AudioData.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shape.h"
#include "engine/storage/Json.h"
#include "engine/storage/Resources.h"

namespace {

// What the tests need from the roster, art and audio files, with the names kept in roster order
// and the audio items in a set for quick lookup by name.
struct ShippedCharacters {
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::string>> levelPictures; // as the roster names them
    content::ArtLibrary art;
    std::set<std::string> audioItems;
};

// Loaded once, on the first call, and shared by both tests. A load failure is therefore reported
// in whichever test calls first; the other sees only the incomplete data.
const ShippedCharacters& Shipped() {
    static const ShippedCharacters s = [] {
        ShippedCharacters out;
        engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
        auto text = engine::Resources::LoadText("roster.json");
        EXPECT_TRUE(text);
        auto root = engine::Json::Parse(text.value_or("{}"));
        EXPECT_TRUE(root);
        const engine::Json list = root ? root->Get("characters") : engine::Json();
        for (size_t i = 0; i < list.Size(); ++i) {
            const std::string name = list.At(i).Get("name").AsString();
            out.names.push_back(name);
            const engine::Json levels = list.At(i).Get("levels");
            // The map entry appears with the first level. A character without levels gets none,
            // and the at() lookup in the first test then throws, which the framework reports as a
            // failure.
            for (size_t l = 0; l < levels.Size(); ++l)
                out.levelPictures[name].push_back(levels.At(l).Get("picture").AsString());
        }
        std::string error;
        auto art = content::LoadArt(error);
        EXPECT_TRUE(art) << error;
        if (art) out.art = std::move(*art);
        auto audio = content::LoadAudio(error);
        EXPECT_TRUE(audio) << error;
        if (audio)
            for (const auto& item : audio->items)
                out.audioItems.insert(item.name);
        return out;
    }();
    return s;
}

// Audio item names have no spaces, so "Sea Bass" becomes "Sea_Bass" before it is put into a voice
// name. The argument is a copy, so the caller's name stays fit for picture lookups.
std::string Underscored(std::string name) {
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

// Measures the picture as it is drawn, from the bounds of its tessellated mesh, so offsets between
// the shapes count as well as their own sizes.
engine::Vec3 PictureSize(const content::Picture& picture) {
    engine::Mesh mesh;
    engine::TessellateShapes(picture, mesh);
    return mesh.bounds.size();
}

TEST(RosterArtTest, EveryCharacterHasNinePicturesAndBothVoices) {
    const ShippedCharacters& s = Shipped();
    // An exact count, so adding or removing a character means changing this number too. It also
    // stops the test when the roster did not load, as the loop would then have nothing to check.
    ASSERT_EQ(s.names.size(), 61u);
    for (const std::string& name : s.names) {
        SCOPED_TRACE(name);
        std::vector<std::string> expected;
        for (int level = 1; level <= 9; ++level) {
            const std::string picture = name + "/" + std::to_string(level);
            expected.push_back(picture);
            auto p = s.art.Picture(picture);
            ASSERT_TRUE(p) << picture;
            EXPECT_FALSE(p->empty()) << picture;
        }
        // Compares whole lists, so the roster must name these nine pictures in order from 1 to 9.
        // One missing, extra or swapped level fails even when all the pictures exist in the art
        // file.
        EXPECT_EQ(s.levelPictures.at(name), expected);
        for (const char* kind : {"Spawn", "Death"}) {
            const std::string voice = "Voice_" + Underscored(name) + "_" + kind;
            EXPECT_TRUE(s.audioItems.count(voice)) << voice;
        }
    }
}

// Two characters drawn alike would be told apart by name only; a fish that does not grow
// between evolution steps shows no evolution.
TEST(RosterArtTest, CharactersLookDifferentAndGrowWithEachStep) {
    const ShippedCharacters& s = Shipped();
    // Pictures with different shape counts already look different, so only names within one group
    // are compared. Equal counts also make it valid to index both pictures with the same k.
    std::map<size_t, std::vector<std::string>> byShapeCount;
    for (const std::string& name : s.names) {
        SCOPED_TRACE(name);
        float previousArea = 0;
        // Levels 1, 4 and 7 are the first pictures of the three evolution steps.
        for (int level : {1, 4, 7}) {
            auto p = s.art.Picture(name + "/" + std::to_string(level));
            ASSERT_TRUE(p);
            const engine::Vec3 size = PictureSize(*p);
            const float area = size.x * size.y;
            // Each step must cover over a tenth more area than the one before. If step one
            // measures 10, step two needs more than 11, and a step two of 12 raises the bar for
            // step three to 13.2. The starting value of 0 only asks the first step for a positive
            // area.
            EXPECT_GT(area, previousArea * 1.1f) << "level " << level;
            previousArea = area;
        }
        // Each step also adds detail, not only size.
        EXPECT_LT(s.art.Picture(name + "/1")->size(), s.art.Picture(name + "/7")->size());
        byShapeCount[s.art.Picture(name + "/1")->size()].push_back(name);
    }
    for (const auto& [count, names] : byShapeCount)
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j) {
                const content::Picture& a = *s.art.Picture(names[i] + "/1");
                const content::Picture& b = *s.art.Picture(names[j] + "/1");
                // Two pictures count as the same only when kind, colour, size, offset and points
                // agree for every shape. The loop ends at the first difference, so one recoloured
                // shape is enough to tell two characters apart.
                bool same = true;
                for (size_t k = 0; k < a.size() && same; ++k)
                    same = a[k].kind == b[k].kind && a[k].color == b[k].color &&
                           a[k].size == b[k].size && a[k].offset == b[k].offset &&
                           a[k].points == b[k].points;
                EXPECT_FALSE(same) << names[i] << " and " << names[j] << " share a look";
            }
}

} // namespace
