// The shipped designer files load, and broken ones are reported with the file, the place and
// what was expected.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/ArtData.h"
#include "content/AudioData.h"
#include "content/SettingsData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/Json.h"
#include "engine/storage/Resources.h"

namespace {

// Covers settings, art and audio alike: the shipped files must load, and input with a single fault
// must be refused with a message that names the place. Settings faults are made by Edited, which
// changes one member of the shipped file, while art and audio faults are small texts written out
// in full. Other tests add a second art or audio file to an already parsed library, or render the
// shipped sounds and measure the samples. ShippedText sets the resource root itself, so tests can
// run in any order, and records a failure but goes on with empty text if a file can't be read.
std::string ShippedText(const char* name) {
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    auto text = engine::Resources::LoadText(name);
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

// The shipped file with one member replaced (or removed when `value` is empty).
std::string Edited(const char* file, const std::string& member, const std::string& value) {
    // The change is made on the parsed tree, so the result stays well-formed JSON and just the
    // content rules are tested. Only whole top-level members can be swapped, and the new value
    // must itself be valid JSON.
    auto root = engine::Json::Parse(ShippedText(file));
    EXPECT_TRUE(root);
    engine::Json j = *root;
    if (value.empty())
        j.Remove(member);
    else
        j.Set(member, *engine::Json::Parse(value));
    return j.Dump();
}

// Checks what must hold between parts of the file, such as sky names that resolve, besides a few
// values.
TEST(DesignerDataTest, ShippedSettingsLoad) {
    std::string error;
    auto s = content::ParseSettings(ShippedText("settings.json"), error);
    ASSERT_TRUE(s) << error;
    EXPECT_GE(s->global->progressionSettings.size(), 18u);
    // The cast drops the fraction, so a value from 500 up to just under 501 passes, but 499.9
    // would not.
    EXPECT_EQ(static_cast<int>(s->global->eggExpCostCurve.Evaluate(0)), 500);
    for (const auto& level : s->global->progressionSettings)
        EXPECT_TRUE(level.skyboxOverride);
    // The menu names its sky by key, so that key must be among the parsed skies.
    EXPECT_TRUE(s->skies.count(s->menuSky));
}

// Each case swaps one member and leaves the rest as shipped, so earlier members can't be the cause
// of the refusal.
TEST(DesignerDataTest, BrokenSettingsNameThePlace) {
    // An empty value means the member is removed, which is how a missing one is tested.
    struct Case {
        std::string member, value, expected;
    };
    // A replaced member has to be complete up to its fault: the last "input" case fills in the
    // whole joystick so that the parser gets as far as the colour "pink", while the case before it
    // leaves the joystick out. The sky "Nowhere" is looked up among the shipped skies, which the
    // edit keeps.
    const Case cases[] = {
        {"progression", "[]", "settings.json: progression: expected at least one level"},
        {"progression", R"([{"scale": 1, "cameraOrthoSize": 8, "sky": "Nowhere"}])",
         "settings.json: progression[0].sky: expected the name of a sky in \"skies\", got "
         "\"Nowhere\""},
        {"progression", R"([{"scale": -1, "cameraOrthoSize": 8}])",
         "settings.json: progression[0].scale: expected a positive number"},
        {"eggMinutes", "[1, 2, 3]",
         "settings.json: eggMinutes: expected four numbers (Common, Rare, Epic, Spooky)"},
        {"presetUnlockRarities", R"(["Common", "Legendary"])",
         "settings.json: presetUnlockRarities[1]: expected one of Common, Rare, Epic, Spooky"},
        {"eggExpCostCurve", "", "settings.json: eggExpCostCurve:"},
        {"camera", R"({"moveCam": "yes"})", "settings.json: camera.moveCam:"},
        {"input", R"({"doubleTapTime": 0.3, "maxRangeFromCentre": 0.6, "maxScreenPos": 0.1})",
         "settings.json: input.joystick:"},
        {"input", R"({"doubleTapTime": 0.3, "maxRangeFromCentre": 0.6, "maxScreenPos": 0.1,
                      "joystick": {"anchor": [0.5, 0.2], "outlineColour": "#FFFFFF",
                                   "base": {"top": "#FFFFFF", "bottom": "#FFFFFF", "outline": 6},
                                   "knob": {"top": "#FFFFFF", "bottom": "pink", "outline": 4}}})",
         "settings.json: input.joystick.knob.bottom: expected a colour"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Names the edit in a failure, since the edited file itself is too long to print.
        SCOPED_TRACE(c.member + " = " + c.value);
        EXPECT_FALSE(content::ParseSettings(Edited("settings.json", c.member, c.value), error));
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        // The message must fit on one line, even when it quotes a value.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    std::string error;
    // Text cut off in the middle fails before there are members to check, so the place is given as
    // a line.
    EXPECT_FALSE(content::ParseSettings("{\"skies\": ", error));
    EXPECT_EQ(error.rfind("settings.json: line 1", 0), 0u) << error;
}

// Goes past parsing: the items are registered with the audio engine, then found, played and muted
// by name.
TEST(DesignerDataTest, ShippedAudioRegistersEveryItemTheGamePlays) {
    std::string error;
    auto a = content::ParseAudio(ShippedText("audio.json"), error);
    ASSERT_TRUE(a) << error;
    // Registration changes state shared by the whole process, which is why the test ends with a
    // reset.
    content::RegisterAudio(*a);
    for (const char* item :
         {"Music_Menu", "Ambience", "Ambience_Breach", "Spawn_Generic", "Music_End", "Music_Crash",
          "UI_Select", "UI_Fail", "Death_Impact", "Death_Generic"})
        EXPECT_GE(engine::Audio::FindItem(item), 0) << item;
    // Looping music keeps playing; a short effect ends after its length.
    engine::Audio::Play("Music_Menu");
    engine::Audio::Play("UI_Select");
    // Moves the clock on by one second, so UI_Select must be shorter than that, while Music_Menu
    // has to go on whatever its length.
    engine::Audio::Update(1.0f);
    EXPECT_TRUE(engine::Audio::IsPlaying("Music_Menu"));
    EXPECT_FALSE(engine::Audio::IsPlaying("UI_Select"));
    // Muting the master silences its children.
    engine::Audio::SetCategoryVolume("Music_Master", 0);
    // Started after the master is muted, so a new sound must take up the volume of the categories
    // above it, not just sounds already playing.
    auto h = engine::Audio::Play("Music_End");
    EXPECT_EQ(engine::Audio::GetEffectiveVolume(h), 0.0f);
    // Keeps the muted master and the registered items from reaching later tests.
    engine::StaticReset::ResetAll();
}

// Covers references between categories and items, repeated names, and numbers out of range.
TEST(DesignerDataTest, BrokenAudioNamesThePlace) {
    struct Case {
        std::string text, expected;
    };
    // Names are compared with their case, so "Sfx" doesn't find "SFX". A parent must stand before
    // its child in the list. The volumes 1.5 and -0.1 test both ends of the range, one on a
    // category and the other on an item.
    const Case cases[] = {
        {R"({"categories": [{"name": "Music", "parent": "Master"}], "items": []})",
         "audio.json: categories[0].parent: expected a category listed earlier, got \"Master\""},
        {R"({"categories": [{"name": "SFX"}], "items": [{"name": "Bite", "category": "Sfx", "length": 1}]})",
         "audio.json: items[0].category: expected a category of \"categories\", got \"Sfx\""},
        {R"({"categories": [{"name": "SFX"}], "items": [{"name": "Bite", "category": "SFX", "length": 0}]})",
         "audio.json: items[0].length: expected a positive number of seconds"},
        {R"({"categories": [{"name": "SFX"}], "items": [{"name": "Bite", "category": "SFX", "length": 1},
                                                          {"name": "Bite", "category": "SFX", "length": 1}]})",
         "audio.json: items[1].name: expected a new item name, got \"Bite\" again"},
        {R"({"categories": [{"name": "SFX", "volume": 1.5}], "items": []})",
         "audio.json: categories[0].volume: expected a number from 0 to 1"},
        {R"({"categories": [{"name": "SFX"}], "items": [{"name": "Bite", "category": "SFX", "length": 1, "volume": -0.1}]})",
         "audio.json: items[0].volume: expected a number from 0 to 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(content::ParseAudio(c.text, error));
        // The whole message is compared here, not just its start, so any change of wording must be
        // made here too.
        EXPECT_EQ(error, c.expected);
    }
}

} // namespace

namespace {

// The shipped library is checked by name only; how a use is worked out is tested on a small
// library whose numbers can be followed by hand.
TEST(DesignerDataTest, ShippedArtLoadsAndUsesArePlaced) {
    std::string error;
    auto art = content::ParseArt(ShippedText("art.json"), error);
    ASSERT_TRUE(art) << error;
    for (const char* name :
         {"playerFish0", "minnow", "shark", "seaMine", "coin", "rockLarge", "jelly"})
        EXPECT_TRUE(art->Picture(name)) << name;
    for (const char* name : {"panel", "buttonPrimary", "coinIcon"})
        EXPECT_TRUE(art->Sprite(name)) << name;

    // A use copies the shapes, moved, scaled and turned as given.
    auto lib = content::ParseArt(R"({"pictures": {
        "dot": [{"kind": "ellipse", "size": [1, 1], "offset": [1, 0], "color": "#FF0000"}],
        "pair": [{"use": "dot", "offset": [10, 0], "scale": [2, 2], "rotation": 90}, {"use": "dot"}]}})",
                                 error);
    ASSERT_TRUE(lib) << error;
    auto pair = lib->Picture("pair");
    // Must hold before the shapes are indexed below.
    ASSERT_EQ(pair->size(), 2u);
    // The dot's own offset (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and
    // then moved by (10, 0), which gives (10, 2). The order matters: moving before scaling and
    // turning would give (0, 22). The tolerance allows for rounding in the turn.
    EXPECT_NEAR((*pair)[0].offset.x, 10, 1e-5);
    EXPECT_NEAR((*pair)[0].offset.y, 2, 1e-5);
    EXPECT_EQ((*pair)[0].scale.x, 2);
    EXPECT_EQ((*pair)[0].rotation, 90);
    // A use without offset, scale or rotation leaves the shape as it was, and the first use must
    // not have changed the shared original.
    EXPECT_EQ((*pair)[1].offset.x, 1);
}

// Covers unknown kinds, too few points, and uses that lead nowhere or back to themselves.
TEST(DesignerDataTest, BrokenArtNamesThePlace) {
    struct Case {
        std::string text, expected;
    };
    // In the circular case "a" is followed into "b", and it is the use in "b" that closes the
    // circle, so the message points there. The sprite gives a top colour without a bottom one, and
    // the missing member is what gets named.
    const Case cases[] = {
        {R"({"pictures": {"a": [{"kind": "blob"}]}})",
         "art.json: pictures.a[0].kind: expected one of ellipse, rectangle, roundedRectangle, "
         "polygon, ring, got \"blob\""},
        {R"({"pictures": {"a": [{"kind": "polygon", "points": [[0, 0], [1, 1]]}]}})",
         "art.json: pictures.a[0].points: expected at least three points for a polygon"},
        {R"({"pictures": {"a": [{"use": "b"}]}})",
         "art.json: pictures.a[0].use: expected the name of a picture in \"pictures\", got \"b\""},
        {R"({"pictures": {"a": [{"use": "b"}], "b": [{"use": "a"}]}})",
         "art.json: pictures.b[0].use: expected a picture that does not use itself, \"a\" does"},
        {R"({"pictures": {}, "sprites": {"s": {"shape": "circle", "top": "#FFFFFF"}}})",
         "art.json: sprites.s.bottom:"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(content::ParseArt(c.text, error));
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// The characters' pictures come from a second file: it may use the first file's pictures,
// and a name both files define is refused rather than silently replaced.
TEST(DesignerDataTest, SecondArtFileAddsToTheLibrary) {
    // One picture and one sprite, enough for the second file to build on and to clash with.
    const std::string first =
        R"({"pictures": {"dot": [{"kind": "ellipse", "size": [1, 1], "color": "#FF0000"}]},
        "sprites": {"s": {"shape": "circle"}}})";
    std::string error;
    auto lib = content::ParseArt(first, error);
    ASSERT_TRUE(lib) << error;
    // The library is changed in place, and the file name passed in is what error messages begin
    // with.
    ASSERT_TRUE(content::AddArt(*lib,
                                R"({"pictures": {"Duck/1": [{"use": "dot", "offset": [2, 0]}]}})",
                                error, "characters_art.json"))
        << error;
    ASSERT_TRUE(lib->Picture("Duck/1"));
    // The dot has no offset of its own, so the 2 comes entirely from the use.
    EXPECT_EQ((*lib->Picture("Duck/1"))[0].offset.x, 2);
    // The first file's picture must still be there after the addition.
    EXPECT_TRUE(lib->Picture("dot"));

    struct Case {
        std::string text, expected;
    };
    // The first two cases repeat a name from the first file, one for pictures and one for sprites.
    // The third uses a picture that neither file defines.
    const Case cases[] = {
        {R"({"pictures": {"dot": [{"kind": "ellipse"}]}})",
         "characters_art.json: pictures.dot: expected a picture name no other art file uses, got "
         "\"dot\""},
        {R"({"pictures": {}, "sprites": {"s": {"shape": "rect"}}})",
         "characters_art.json: sprites.s: expected a sprite name no other art file uses, got "
         "\"s\""},
        {R"({"pictures": {"Eel/1": [{"use": "nothing"}]}})",
         "characters_art.json: pictures.Eel/1[0].use: expected the name of a picture in "
         "\"pictures\", got \"nothing\""},
    };
    for (const Case& c : cases) {
        // Each case gets its own copy, so whatever a refused addition leaves behind can't affect
        // the next one.
        auto copy = *lib;
        EXPECT_FALSE(content::AddArt(copy, c.text, error, "characters_art.json"));
        EXPECT_EQ(error, c.expected);
    }
}

// The characters' voices come from a second file that uses the first file's categories.
TEST(DesignerDataTest, SecondAudioFileAddsItems) {
    // The first file has a category and one item without a recipe, so the added item lands at
    // index 1.
    std::string error;
    auto a = content::ParseAudio(
        R"({"categories": [{"name": "VO"}], "items": [{"name": "Bite", "category": "VO", "length": 1}]})",
        error);
    ASSERT_TRUE(a) << error;
    ASSERT_TRUE(content::AddAudioItems(
        *a, R"({"items": [{"name": "Voice_Duck_Spawn", "category": "VO", "length": 0.5,
        "synth": {"layers": [{"wave": "square", "pitch": 300}]}}]})",
        error, "voices.json"))
        << error;
    ASSERT_EQ(a->items.size(), 2u);
    // Items and recipes are parallel lists joined by index. "Bite" describes no sound but still
    // takes up a recipe slot, otherwise the voice's recipe would sit at index 0.
    ASSERT_EQ(a->recipes.size(), 2u);
    EXPECT_EQ(a->items[1].name, "Voice_Duck_Spawn");
    // Checked access, so a recipe without layers throws instead of reading past the end.
    EXPECT_EQ(a->recipes[1].layers.at(0).wave, engine::SoundWave::Square);

    struct Case {
        std::string text, expected;
    };
    // An item name must be new across both files, and a category must come from the first one.
    const Case cases[] = {
        {R"({"items": [{"name": "Bite", "category": "VO", "length": 1}]})",
         "voices.json: items[0].name: expected a new item name, got \"Bite\" again"},
        {R"({"items": [{"name": "Quack", "category": "Voices", "length": 1}]})",
         "voices.json: items[0].category: expected a category of \"categories\", got \"Voices\""},
        {R"({"voices": []})", "voices.json: items:"},
    };
    for (const Case& c : cases) {
        // Works on a copy so that a refused file can't spoil the list for the next case.
        auto copy = *a;
        EXPECT_FALSE(content::AddAudioItems(copy, c.text, error, "voices.json"));
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// Renders every shipped item and measures the samples, which finds silent, clipped or clicking
// sounds without anyone listening.
TEST(DesignerDataTest, ShippedSoundsAreDescribedAndSoundClean) {
    std::string error;
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    auto a = content::LoadAudio(error); // audio.json and the characters' voices
    ASSERT_TRUE(a) << error;
    // The loop reads both lists with one index, so they must be equally long.
    ASSERT_EQ(a->recipes.size(), a->items.size());
    std::vector<int16_t> pcm;
    for (size_t i = 0; i < a->items.size(); ++i) {
        const auto& item = a->items[i];
        SCOPED_TRACE(item.name);
        EXPECT_FALSE(a->recipes[i].layers.empty()); // each has its own recipe, not the fallback
        // The seed is taken from the item's name, so it doesn't change when items are reordered in
        // the file.
        engine::SoundSynth::Render(a->recipes[i], item.length, item.loop, 22050,
                                   engine::SoundSynth::SeedFor(item.name.c_str()), pcm);
        // A double is needed because squares of 16-bit samples add up fast: two samples of -32768
        // already give 2147483648, one more than a 32-bit int holds.
        double sum = 0;
        int peak = 0;
        for (int16_t s : pcm) {
            sum += double(s) * s;
            // Widened to int first, as the positive of -32768 doesn't fit in 16 bits.
            peak = std::max(peak, std::abs(int(s)));
        }
        // The root mean square as a share of full scale, so the lower limit of 0.005 is about 164
        // sample steps. The mean needs a buffer that isn't empty.
        const double rms = std::sqrt(sum / pcm.size()) / 32767.0;
        EXPECT_GT(rms, 0.005) << "inaudible";
        // The limit works out at 31128.65, so a peak of 31128 passes and 31129 fails.
        EXPECT_LT(peak, 0.95 * 32767) << "saturated";
        // No click where a loop starts over or where a one-shot is cut.
        const int last = pcm[pcm.size() - 2], first = pcm[0];
        // A loop has to end near the level it starts from, within about 1638 steps, wherever that
        // level lies. A one-shot is followed by silence, so it must end near zero, within about
        // 327 steps.
        if (item.loop)
            EXPECT_LT(std::abs(last - first), 0.05 * 32767);
        else
            EXPECT_LT(std::abs(last), 0.01 * 32767);
    }
}

// Follows faults down into a recipe, to the layer and even the single note, then checks that
// leaving the recipe out is allowed.
TEST(DesignerDataTest, BrokenSoundRecipesNameThePlace) {
    struct Case {
        std::string synth, expected;
    };
    // In the first case the first layer is valid, so the index 1 in the message is really tested,
    // and the notes do the same with "C" in the middle. The text with the extra bracket fails as
    // JSON, before its feedback is looked at; the same recipe without that bracket reaches the
    // range check. A feedback of 1 would repeat the echo without it ever fading, hence a bound
    // below 1.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine", "pitch": 440}, {"wave": "organ"}]})",
         "audio.json: items[0].synth.layers[1].wave: expected \"sine\", \"square\", \"saw\", "
         "\"triangle\" or \"noise\", got \"organ\""},
        {R"({"layers": [{"wave": "sine", "pitch": -5}]})",
         "audio.json: items[0].synth.layers[0].pitch: expected a positive number of Hz"},
        {R"({"layers": [{"wave": "sine", "sustain": 1.5}]})",
         "audio.json: items[0].synth.layers[0].sustain: expected a number from 0 to 1"},
        {R"({"layers": [{"wave": "sine", "notes": [0, "C", 2]}]})",
         "audio.json: items[0].synth.layers[0].notes[1]: expected a number"},
        {R"({"layers": [{"wave": "noise", "duration": 0}]})",
         "audio.json: items[0].synth.layers[0].duration: expected a positive number of seconds"},
        {R"({"layers": []], "echo": {"delay": 0.2, "feedback": 1}})", "audio.json: line 1"},
        {R"({"layers": [], "echo": {"delay": 0.2, "feedback": 1}})",
         "audio.json: items[0].synth.echo.feedback: expected a number from 0 to 0.95"},
        {R"({"echo": {"delay": 0.2}})",
         "audio.json: items[0].synth.layers: missing, expected an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.synth);
        // The recipe is wrapped in an otherwise valid file as the sound of its only item, which is
        // why the expected places start with items[0].synth.
        const std::string text =
            R"({"categories": [{"name": "SFX"}], "items": [{"name": "Bite", "category": "SFX", "length": 1, "synth": )" +
            c.synth + "}]}";
        std::string error;
        EXPECT_FALSE(content::ParseAudio(text, error));
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    // Items without a recipe still parse and get a soft default.
    std::string error;
    auto a = content::ParseAudio(
        R"({"categories": [{"name": "SFX"}], "items": [{"name": "Bite", "category": "SFX", "length": 1}]})",
        error);
    ASSERT_TRUE(a) << error;
    // The default takes up a slot in the recipe list as well, which keeps it in step with the
    // items.
    ASSERT_EQ(a->recipes.size(), 1u);
    EXPECT_FALSE(a->recipes[0].layers.empty());
}

} // namespace
