// The round's designer files: the shipped ones load and agree with each other, broken ones
// are reported with the file, the place and what was expected, and the shipped data builds a
// scene in which a round starts at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/RoundData.h"
#include "content/SceneBuilder.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shape.h"
#include "engine/render/Screen.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/core/GameController.h"
#include "game/core/SettingsContainer.h"
#include "game/creatures/Enemy.h"
#include "game/player/Player.h"
#include "game/ui/MainMenu.h"
#include "game/world/KitManager.h"

namespace {

// The round files are kept as raw text because the tests edit that text and parse it again. The
// settings are kept parsed, since ParseRound takes them in that form.
struct Shipped {
    content::RoundTexts texts;
    content::SettingsData settings;
};

// Read once and shared by all the tests here, so a test that needs a change must copy the part it
// edits. Load failures are reported in the test that makes the first call.
const Shipped& ShippedData() {
    static Shipped s = [] {
        Shipped out;
        engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
        std::string error;
        EXPECT_TRUE(content::ReadRoundTexts(out.texts, error)) << error;
        auto settings = content::LoadSettings(error);
        EXPECT_TRUE(settings) << error;
        if (settings) out.settings = *settings;
        return out;
    }();
    return s;
}

// The text of one file with the member at `path` ("a.b[2].c") replaced by `value` (JSON),
// or removed when `value` is empty. Values are rebuilt along the path, so nothing shared is
// edited in place.
engine::Json Edit(const engine::Json& node, const std::vector<std::string>& steps, size_t i,
                  const std::string& value) {
    // One step is handled per call: a leading bracket marks an array index, anything else is an
    // object key. The caller must pass at least one step, and i must lie within the list.
    const std::string& step = steps[i];
    const bool last = i + 1 == steps.size();
    if (step[0] == '[') {
        const size_t idx = std::stoul(step.substr(1));
        // The array is copied element by element with the chosen one swapped. Removal is not
        // offered here: an empty value would be parsed as JSON and its missing result
        // dereferenced, so an empty value belongs only with a path that ends in a key.
        engine::Json out = engine::Json::Array();
        for (size_t k = 0; k < node.Size(); ++k)
            out.Push(k != idx ? node.At(k)
                     : last   ? *engine::Json::Parse(value)
                              : Edit(node.At(k), steps, i + 1, value));
        return out;
    }
    // Only keys already present are visited, so a path can replace or remove a member but not add
    // one. A misspelt key leaves the text unchanged; the case then shows up as a failure because
    // the file still parses.
    engine::Json out = engine::Json::Object();
    for (const std::string& key : node.Keys()) {
        if (key != step) {
            out.Set(key, node.Get(key));
        } else if (!last) {
            // Members above the target are rebuilt from the edited child, so the change reaches
            // the new root while the node passed in keeps its old content.
            out.Set(key, Edit(node.Get(key), steps, i + 1, value));
        } else if (!value.empty()) {
            out.Set(key, *engine::Json::Parse(value));
        }
    }
    return out;
}

// `item` n times, comma-separated (the members of a long array).
std::string Repeat(const std::string& item, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? ", " : "") + item;
    return out;
}

// Splits the path into steps and hands them to Edit. An index keeps its opening bracket and loses
// the closing one, so "fish[1].kind" becomes "fish", "[1" and "kind".
std::string EditJson(const std::string& text, const std::string& path, const std::string& value) {
    auto root = engine::Json::Parse(text);
    EXPECT_TRUE(root);
    std::vector<std::string> steps;
    std::string cur;
    for (char ch : path) {
        if (ch == '.' || ch == '[') {
            // After a closing bracket the index is still in cur, and the next dot or bracket
            // pushes it. The check skips the empty piece that a path starting with a bracket would
            // otherwise leave.
            if (!cur.empty()) steps.push_back(cur);
            cur = ch == '[' ? "[" : "";
        } else if (ch != ']') {
            cur += ch;
        }
    }
    // No separator follows the last step, so it is pushed here; without this the edit would hit
    // the parent instead of the named member.
    if (!cur.empty()) steps.push_back(cur);
    return Edit(*root, steps, 0, value).Dump();
}

// Checks the shipped files for full coverage, mostly with lower bounds, so designers can add fish,
// kits or waves without touching the test. The interval of 5 and the four stages are exact.
TEST(RoundDataTest, ShippedFilesLoadAndCoverEveryLevelAndStage) {
    const Shipped& s = ShippedData();
    std::string error;
    auto round = content::ParseRound(s.texts, s.settings, error);
    ASSERT_TRUE(round) << error;

    EXPECT_GE(static_cast<int>(round->player.experienceCurve.LastTime()), 17);
    EXPECT_EQ(round->player.majorTransformationIntervals, 5);
    EXPECT_EQ(round->StageCount(), 4);
    EXPECT_FALSE(round->player.levels.empty());

    // Two fish or more per level requirement, the biggest growing with the level.
    float lastSize = 0;
    // Levels 0 to 17 are checked one by one, so a gap in the middle is caught, not just a low
    // total. For each, n counts the fish of that level and size keeps the largest of them.
    for (int level = 0; level <= 17; ++level) {
        int n = 0;
        float size = 0;
        for (const auto& f : round->creatures.fish)
            if (f.level == level) ++n, size = std::max(size, f.size);
        EXPECT_GE(n, 2) << "level " << level;
        // Level 0 has no level before it to compare with. From level 1 on, the largest fish must
        // be strictly larger than the largest of the level before, so a tie fails.
        if (level > 0) {
            EXPECT_GT(size, lastSize) << "level " << level;
        }
        lastSize = size;
    }
    std::set<content::FishKind> kinds;
    for (const auto& f : round->creatures.fish)
        kinds.insert(f.kind);
    EXPECT_EQ(kinds.size(), 4u); // plain, jelly, charging and chasing fish

    // Per stage: a default kit and four ordinary ones, with every kind of item somewhere.
    ASSERT_EQ(round->kits.stages.size(), 4u);
    for (const auto& stage : round->kits.stages) {
        EXPECT_GE(stage.kits.size(), 4u);
        // Declared inside the loop, so every stage must offer all six item types, a moving item
        // and a spinning one by itself. A type found only in another stage does not count.
        std::set<content::KitItemType> types;
        bool moving = false, spinning = false;
        for (const auto& k : stage.kits) {
            EXPECT_EQ(k.percentages.Total() > 0, true) << k.name;
            for (const auto& it : k.items) {
                types.insert(it.type);
                moving = moving || it.moves;
                spinning = spinning || it.spin != 0;
            }
        }
        EXPECT_EQ(types.size(), 6u);
        EXPECT_TRUE(moving);
        EXPECT_TRUE(spinning);
    }
    // At least as many backgrounds as there are stages.
    EXPECT_GE(round->world.backgrounds.size(), 4u);
    EXPECT_GE(round->world.water.waves.size(), 2u);
}

TEST(RoundDataTest, BrokenFilesNameThePlace) {
    struct Case {
        // A pointer to member picks which of the texts a case breaks, so one table and one loop
        // serve all the files.
        std::string content::RoundTexts::*file;
        std::string path, value, expected;
    };
    using T = content::RoundTexts;
    // The reported place is not always the edited one. Moving fish[0] from level 0 to 3 leaves one
    // fish of level 0, so the message names the whole fish list; a huge segmentsPerUnit is
    // reported on water, because the limit is on width times segments.
    const Case cases[] = {
        {&T::player, "experienceCurve", "[[0, 0], [12, 100]]",
         "player.json: experienceCurve: expected the last key at level 17 or later (the level "
         "cap)"},
        {&T::player, "effects.death", "\"fizz\"",
         "player.json: effects.death: expected the name of an effect in world.json, got \"fizz\""},
        {&T::player, "character.levels[0].picture", "\"nobody\"",
         "player.json: character.levels[0].picture: expected the name of a picture in art.json, "
         "got \"nobody\""},
        {&T::player, "majorTransformationIntervals", "0",
         "player.json: majorTransformationIntervals: expected a count from 1 to 99, got 0"},
        {&T::player, "doublePointsChance", "2",
         "player.json: doublePointsChance: expected a chance from 0 to 1"},
        {&T::player, "acceleration", "-1", "player.json: acceleration: expected a positive number"},
        {&T::player, "startPosition", "[1]", "player.json: startPosition: expected [x, y]"},
        {&T::creatures, "fish[1].kind", "\"octopus\"",
         "creatures.json: fish[1].kind: expected one of fish, jelly, charging, chasing, got "
         "\"octopus\""},
        {&T::creatures, "fish[0].level", "3",
         "creatures.json: fish: expected at least 2 fish of level 0, found 1"},
        {&T::creatures, "fish[0].copies", "0",
         "creatures.json: fish[0].copies: expected a count from 1 to 99"},
        {&T::creatures, "fish[0].size", "0",
         "creatures.json: fish[0].size: expected a positive number"},
        {&T::creatures, "fish[0].collider", "[0, 1]",
         "creatures.json: fish[0].collider: expected a positive width and height"},
        {&T::creatures, "props.rockSmall", R"({"picture": "rockSmall", "solid": true})",
         "creatures.json: props.rockSmall: expected a collider (\"box\" or \"circle\") for a solid "
         "prop"},
        {&T::kits, "stages[0].kits[0].levels", R"({"TWELVE": [10, 5]})",
         "kits.json: stages[0].kits[0].levels.TWELVE: expected a level name ZERO ... SEVENTEEN"},
        {&T::kits, "stages[1].kits[2].items[0].type", "\"volcano\"",
         "kits.json: stages[1].kits[2].items[0].type: expected one of prop, spawner, goldFish, "
         "coin, mine, current, "
         "got \"volcano\""},
        {&T::kits, "stages[0].kits[0].items[0].prop", "\"boulder\"",
         "kits.json: stages[0].kits[0].items[0].prop: expected the name of a prop in "
         "creatures.json, got \"boulder\""},
        {&T::kits, "stages[2].kits", "[]", "kits.json: stages[2].kits: expected at least 4 kits"},
        {&T::kits, "stages[1].scale", "0",
         "kits.json: stages[1].scale: expected a positive number"},
        {&T::world, "water.waves", R"([{"length": 5, "amplitude": 1, "speed": 1}])",
         "world.json: water.waves: expected at least two waves"},
        {&T::world, "effects.splash.lifetime", "[1, 0.5]",
         "world.json: effects.splash.lifetime: expected [min, max] with min <= max"},
        {&T::world, "effects.splash.copies", "-1",
         "world.json: effects.splash.copies: expected a count from 0 to 64, got -1"},
        {&T::world, "effectsByLevel.death", "\"boom\"",
         "world.json: effectsByLevel.death: expected the name of an effect in \"effects\", got "
         "\"boom\""},
        {&T::world, "kitFade.time", "0", "world.json: kitFade.time: expected a positive number"},
        {&T::world, "effectPool.prewarmCopies", "-1",
         "world.json: effectPool.prewarmCopies: expected a count from 0 to 64, got -1"},
        {&T::world, "currentArrows.picture", "\"nobody\"",
         "world.json: currentArrows.picture: expected the name of a picture in art.json, got "
         "\"nobody\""},
        {&T::world, "currentArrows.spacing", "[1]",
         "world.json: currentArrows.spacing: expected [x, y]"},
        {&T::world, "warningIcon.sprite", "\"nobody\"",
         "world.json: warningIcon.sprite: expected the name of a sprite in art.json, got "
         "\"nobody\""},
        {&T::world, "pointsPopup.fontSize", "0",
         "world.json: pointsPopup.fontSize: expected a size from 1 to 512, got 0"},
        {&T::world, "backgroundShade", "0",
         "world.json: backgroundShade: expected a positive number"},
        {&T::creatures, "goldFish.spawnRadius", "0",
         "creatures.json: goldFish.spawnRadius: expected a positive number"},
        {&T::creatures, "warningRing.scale", "0",
         "creatures.json: warningRing.scale: expected a positive number"},
        {&T::player, "character.trail.time", "0",
         "player.json: character.trail.time: expected a positive number"},
        // Counts and sizes past their bounds: each would cost memory or time at every start.
        {&T::world, "effects.splash.copies", "1e9",
         "world.json: effects.splash.copies: expected a count from 0 to 64"},
        {&T::world, "effects.splash.copies", "1000000000",
         "world.json: effects.splash.copies: expected a count from 0 to 64, got 1000000000"},
        {&T::world, "effects.fishBurst.count", "1000000000",
         "world.json: effects.fishBurst.count: expected a count from 0 to 1000, got 1000000000"},
        {&T::world, "effects.bubbles.rate", "1e30",
         "world.json: effects.bubbles.rate: expected a number from 0 to 1000, got 1e+30"},
        {&T::world, "effectPool.prewarmCopies", "100000",
         "world.json: effectPool.prewarmCopies: expected a count from 0 to 64, got 100000"},
        {&T::world, "currentArrows.count", "1000000",
         "world.json: currentArrows.count: expected a count from 0 to 32, got 1000000"},
        {&T::world, "water.segmentsPerUnit", "1e7",
         "world.json: water: expected width x segmentsPerUnit of at most 4096 segments"},
        {&T::player, "experienceCurve", "[[0, 0], [1e9, 100]]",
         "player.json: experienceCurve: expected the last key at level 99 or earlier (the level "
         "cap)"},
        {&T::player, "character.trail.time", "1e6",
         "player.json: character.trail.time: expected a number from 0 to 10, got 1e+06"},
        {&T::creatures, "fish[0].points", "2000000000",
         "creatures.json: fish[0].points: expected points from 0 to 1000000, got 2000000000"},
        {&T::kits, "stages[0].kits[0].items",
         "[" + Repeat("{\"type\": \"spawner\", \"at\": [0, 0]}", 257) + "]",
         "kits.json: stages[0].kits[0].items: expected at most 256 entries, has 257"},
    };
    const Shipped& s = ShippedData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " = " + c.value);
        // A fresh copy for each case leaves exactly one fault in the set, so the reported error
        // can come only from this edit and not from a case before it.
        content::RoundTexts texts = s.texts;
        texts.*c.file = EditJson(texts.*c.file, c.path, c.value);
        std::string error;
        EXPECT_FALSE(content::ParseRound(texts, s.settings, error));
        // The full message is compared, including whether it ends with the value found, so a
        // change of wording in the parser has to be matched in the table.
        EXPECT_EQ(error, c.expected);
    }
}

// All edits here go into the creatures file, and an empty value removes the member. Removing
// faces.on.minnow is reported at fish[0].picture, the place that needs the entry, since the entry
// itself is no longer there to name.
TEST(RoundDataTest, BrokenFacesNameThePlace) {
    struct Case {
        std::string path, value, expected;
    };
    const Case cases[] = {
        {"faces", "", "creatures.json: faces: missing, expected an object"},
        {"faces.angry.eye", "\"nobody\"",
         "creatures.json: faces.angry.eye: expected the name of a picture in art.json, got "
         "\"nobody\""},
        {"faces.friendly", R"({"eye": "faceFriendlyEye"})",
         "creatures.json: faces.friendly.mouth: missing, expected a string"},
        {"faces.on.minnow", "", // the first fish's picture
         "creatures.json: fish[0].picture: expected a place for the face of this picture in "
         "faces.on"},
        {"faces.on.goldfish", "",
         "creatures.json: goldFish.picture: expected a place for the face of this picture in "
         "faces.on"},
        {"faces.on", R"({"nobody": {"eye": [0, 0], "mouth": [0, 0]}})",
         "creatures.json: faces.on.nobody: expected the name of a picture in art.json"},
        {"faces.on.minnow.eye", "[1]", "creatures.json: faces.on.minnow.eye: expected [x, y]"},
        {"faces.on.minnow", R"({"eye": [0, 0], "mouth": [0, 0], "scale": 20})",
         "creatures.json: faces.on.minnow.scale: expected a number from 0 to 10, got 20"},
        {"faces.on.minnow", R"({"eye": [0, 0], "mouth": [0, 0], "scale": 0})",
         "creatures.json: faces.on.minnow.scale: expected a positive number"},
    };
    const Shipped& s = ShippedData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " = " + c.value);
        content::RoundTexts texts = s.texts;
        texts.creatures = EditJson(texts.creatures, c.path, c.value);
        std::string error;
        EXPECT_FALSE(content::ParseRound(texts, s.settings, error));
        EXPECT_EQ(error, c.expected);
    }
}

TEST(RoundDataTest, FilesMustAgreeOnHowFarThePlayerGrows) {
    const Shipped& s = ShippedData();
    // The cap moves to 22: five stages, so the fourth kit stage and background are short.
    const std::string cap22 = "[[0, 0], [22, 2200]]";
    // Every edit in this test is valid within its own file. The errors arise only when one file is
    // compared with another, which a check of single files could not find.
    std::string error;
    content::RoundTexts texts = s.texts;
    texts.player = EditJson(texts.player, "experienceCurve", cap22);
    // Entries are needed for levels 0 to 22, which makes 23, while the shipped settings hold 18
    // for levels 0 to 17. This is reported before the shortage of kit stages, so the order of the
    // checks is fixed here too.
    EXPECT_FALSE(content::ParseRound(texts, s.settings, error));
    EXPECT_EQ(error,
              "settings.json: progression: expected an entry for every level up to the cap 22 of "
              "player.json, found 18");

    content::SettingsData longer = s.settings;
    // Copying the settings copies only the pointer to the tuning record. A new record is made
    // before it is extended, or the shipped one that all the tests share would grow as well.
    auto longerTuning = std::make_shared<game::GlobalSettings>(*s.settings.global);
    // The last entry is repeated until there are 23, one for each level from 0 to 22. Their
    // content does not matter here, only their number.
    while (longerTuning->progressionSettings.size() < 23)
        longerTuning->progressionSettings.push_back(longerTuning->progressionSettings.back());
    longer.global = longerTuning;
    // The texts still carry the cap of 22. With the settings now long enough, the next mismatch
    // comes to light: five stages are needed and the kits file has four.
    EXPECT_FALSE(content::ParseRound(texts, longer, error));
    EXPECT_EQ(error, "kits.json: stages: expected 5 stages (one per evolution stage), found 4");

    // Starts again from the shipped texts, so the cap is back at 17. A mine at level 17 is refused
    // because its level must lie above the cap, not merely reach it.
    content::RoundTexts edibleMine = s.texts;
    edibleMine.creatures = EditJson(edibleMine.creatures, "mine.level", "17");
    EXPECT_FALSE(content::ParseRound(edibleMine, s.settings, error));
    EXPECT_EQ(error, "creatures.json: mine.level: expected a level above the cap 17 of "
                     "player.json (a mine is never eaten), found 17");

    content::RoundTexts oneSet = s.texts;
    oneSet.world = EditJson(oneSet.world, "backgrounds",
                            R"([{"tile": [10, 10], "colour": "#FFFFFF", "base": "#000000"}])");
    EXPECT_FALSE(content::ParseRound(oneSet, s.settings, error));
    EXPECT_EQ(error,
              "world.json: backgrounds: expected 4 tile sets (one per evolution stage), found 1");
}

// The shipped data makes a scene in which the play button starts a round: the player fish
// swims in Game with the kit grid around it and the level effects filled in.
TEST(RoundDataTest, ShippedRoundStartsFromThePlayButton) {
    const Shipped& s = ShippedData();
    std::string error;
    auto round = content::ParseRound(s.texts, s.settings, error);
    ASSERT_TRUE(round) << error;
    // The saved values are reached through static calls and so are shared between tests. They are
    // closed first, and the flag is written before the scene is built and stepped.
    engine::PlayerPrefs::Close();
    // A returning player: the first-time tutorial (its own tests) is done.
    engine::PlayerPrefs::SetInt("FTUE_Finished_All", 1);
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    // The scene gets a plain pointer to the round data. The round is declared before the scene, so
    // it is destroyed after it and stays valid for the scene's whole life.
    ASSERT_TRUE(content::BuildScene(scene, s.settings, error, round.get())) << error;
    // Input is begun before the scene steps, with the same step time for both, so game code runs
    // against the input of the current frame.
    auto frame = [&scene] {
        engine::Input::BeginFrame(1 / 60.0f);
        scene.Step(1 / 60.0f);
    };
    for (int i = 0; i < 3; ++i)
        frame();
    // Without a main menu the round would start by itself; with one, the menu waits.
    ASSERT_TRUE(game::MainMenu::instance());
    EXPECT_EQ(game::GameController::currentState(), game::GameStates::Menu);
    EXPECT_TRUE(game::MainMenu::instance()->StartGame());
    // Allows up to 600 frames, ten seconds of game time, and stops as soon as the round runs. A
    // start that never comes ends the loop as well and is then caught by the state check below.
    for (int i = 0; i < 600 && game::GameController::currentState() != game::GameStates::Game; ++i)
        frame();
    EXPECT_EQ(game::GameController::currentState(), game::GameStates::Game);
    game::Player* p = game::Player::instance();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetLevelCap(), 17);
    EXPECT_TRUE(p->artContainer.alive());
    ASSERT_TRUE(game::KitManager::instance());
    EXPECT_EQ(game::KitManager::instance()->GridKitCount(), 9);
    // The scene's tuning record has the level effects for every level; the designer record
    // it was copied from is left as read.
    const game::GlobalSettings* tuning = game::SettingsContainer::Get();
    ASSERT_TRUE(tuning);
    // Different addresses show that the builder made its own copy. The loops below then check both
    // sides: effects filled in for every entry of the copy, and none in the record it came from,
    // which later tests still read.
    EXPECT_NE(tuning, s.settings.global.get());
    ASSERT_EQ(tuning->progressionSettings.size(), s.settings.global->progressionSettings.size());
    for (const auto& lvl : tuning->progressionSettings) {
        EXPECT_TRUE(lvl.evolutionPFX);
        EXPECT_TRUE(lvl.deathPFX);
    }
    for (const auto& lvl : s.settings.global->progressionSettings) {
        EXPECT_FALSE(lvl.evolutionPFX);
        EXPECT_FALSE(lvl.deathPFX);
    }
}

// Every shipped fish wears its body with a face over it, friendly and angry, at the place its
// picture gives (fish of one picture share the looks); in a round each fish in the world shows
// the look of the eat rule, and a level-up turns the ones the player has caught up with.
TEST(RoundDataTest, ShippedFishWearTheFaceOfTheEatRule) {
    const Shipped& s = ShippedData();
    std::string error;
    auto round = content::ParseRound(s.texts, s.settings, error);
    ASSERT_TRUE(round) << error;
    const content::CreatureData& cr = round->creatures;
    // The gold fish and the shooting fish are stored apart from the fish list, so they are added
    // by hand. The pointers lead into the round data and are valid only while round lives and its
    // list is not changed.
    std::vector<const content::FishDesc*> all{&cr.goldFish, &cr.shootingFish};
    for (const auto& f : cr.fish)
        all.push_back(&f);
    // A face adds its eye shapes and its mouth shapes to the body. With a body of 12 shapes and a
    // face of 3 + 2, the finished look must have 17, so a lost or doubled part shows in the count.
    const size_t friendlyFace = cr.friendlyFace.eye->size() + cr.friendlyFace.mouth->size();
    const size_t angryFace = cr.angryFace.eye->size() + cr.angryFace.mouth->size();
    for (const content::FishDesc* f : all) {
        SCOPED_TRACE(f->name);
        ASSERT_TRUE(f->friendlyLook && f->angryLook);
        ASSERT_EQ(f->friendlyLook->size(), f->picture->size() + friendlyFace);
        ASSERT_EQ(f->angryLook->size(), f->picture->size() + angryFace);
        // The body's shapes come first and in their original order, which the index arithmetic
        // further down depends on. They are compared by colour only.
        for (size_t i = 0; i < f->picture->size(); ++i) {
            EXPECT_EQ((*f->friendlyLook)[i].color, (*f->picture)[i].color) << "body first";
            EXPECT_EQ((*f->angryLook)[i].color, (*f->picture)[i].color);
        }
        for (const content::FishDesc* g : all)
            if (g->picture == f->picture) {
                // Compares pointers, not content: fish of one picture must share a single look
                // rather than hold equal copies.
                EXPECT_EQ(g->friendlyLook, f->friendlyLook);
            }
    }
    // The eye and the mouth go where the picture's entry puts them, scaled by it.
    const engine::Json on = engine::Json::Parse(s.texts.creatures)->Get("faces").Get("on");
    for (const char* name : {"minnow", "jelly"}) {
        SCOPED_TRACE(name);
        const content::FishDesc* f = nullptr;
        for (const content::FishDesc* g : all)
            if (g->picture == round->art.Picture(name)) f = g;
        ASSERT_TRUE(f);
        const engine::Json place = on.Get(name);
        // The scale is optional in the file and counts as 1 when it is left out.
        const float scale =
            place.Has("scale") ? static_cast<float>(place.Get("scale").AsNumber()) : 1;
        auto at = [&](const char* part) {
            const engine::Json v = place.Get(part);
            return engine::Vec2{static_cast<float>(v.At(0).AsNumber()),
                                static_cast<float>(v.At(1).AsNumber())};
        };
        // The index equal to the body's shape count is the first shape after the body, which is
        // the first one of the eye. It is compared with the front of the unplaced eye design.
        const engine::Shape& eye = (*f->angryLook)[f->picture->size()];
        const engine::Shape& eyeDesign = cr.angryFace.eye->front();
        EXPECT_EQ(eye.color, eyeDesign.color);
        // The design offset is scaled first and the place added afterwards, so the place itself is
        // not scaled. With a design offset of 0.1, a scale of 2 and a place of 0.5 the eye must
        // sit at 0.7, not at 1.2.
        EXPECT_NEAR(eye.offset.x, eyeDesign.offset.x * scale + at("eye").x, 1e-5f);
        EXPECT_NEAR(eye.offset.y, eyeDesign.offset.y * scale + at("eye").y, 1e-5f);
        EXPECT_NEAR(eye.scale.x, eyeDesign.scale.x * scale, 1e-5f);
        // The mouth starts after the body and all the eye shapes, so a body of 12 and an eye of 3
        // put it at index 15. The friendly look is used here and the angry one for the eye, so
        // both are covered.
        const engine::Shape& mouth =
            (*f->friendlyLook)[f->picture->size() + cr.friendlyFace.eye->size()];
        const engine::Shape& mouthDesign = cr.friendlyFace.mouth->front();
        EXPECT_NEAR(mouth.offset.x, mouthDesign.offset.x * scale + at("mouth").x, 1e-5f);
        EXPECT_NEAR(mouth.offset.y, mouthDesign.offset.y * scale + at("mouth").y, 1e-5f);
    }

    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::SetInt("FTUE_Finished_All", 1);
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    ASSERT_TRUE(content::BuildScene(scene, s.settings, error, round.get())) << error;
    auto frame = [&scene] {
        engine::Input::BeginFrame(1 / 60.0f);
        scene.Step(1 / 60.0f);
    };
    for (int i = 0; i < 3; ++i)
        frame();
    // The menu is tested first, so StartGame is not called through a missing menu.
    ASSERT_TRUE(game::MainMenu::instance() && game::MainMenu::instance()->StartGame());
    for (int i = 0; i < 600 && game::GameController::currentState() != game::GameStates::Game; ++i)
        frame();
    game::Player* p = game::Player::instance();
    ASSERT_TRUE(p);
    std::vector<game::Enemy*> fish;
    // Enemies may sit anywhere below a root object, so each tree is searched and the results
    // joined. No frame is stepped after this point, so the list still describes the scene when it
    // is used again after the level change.
    for (engine::GameObject* go : scene.Roots()) {
        std::vector<game::Enemy*> found;
        go->GetComponentsInChildren<game::Enemy>(found, true);
        fish.insert(fish.end(), found.begin(), found.end());
    }
    ASSERT_FALSE(fish.empty());
    // Each copy's meshes are made from its own looks, the friendly one as the friendly mesh.
    auto vertices = [](const content::PicturePtr& pic) {
        engine::Mesh m;
        engine::TessellateShapes(*pic, m);
        return m.vertexCount();
    };
    for (game::Enemy* e : fish) {
        // An enemy is traced back to its description by the name of its game object, which must
        // match the name in the data. Enemies without a match are passed over.
        const content::FishDesc* d = nullptr;
        for (const content::FishDesc* f : all)
            if (f->name == e->gameObject().name) d = f;
        if (!d) continue; // the sea mine
        SCOPED_TRACE(d->name);
        ASSERT_TRUE(e->lookFilter && e->friendlyLook && e->angryLook);
        EXPECT_EQ(e->friendlyLook->vertexCount(), vertices(d->friendlyLook));
        EXPECT_EQ(e->angryLook->vertexCount(), vertices(d->angryLook));
    }
    // How many wear the look of the eat rule at the player's level, and how many look angry.
    auto check = [&](int& angry) {
        angry = 0;
        for (game::Enemy* e : fish) {
            if (!e->lookFilter) continue;
            SCOPED_TRACE(e->gameObject().name);
            // An angry face needs both conditions: the player cannot eat the fish yet, and the
            // fish kills. One that is too big but harmless keeps the friendly look, as does any
            // fish the player can eat.
            const bool bites = !e->EdibleAt(p->level) && e->killsPlayer;
            // Each fish owns two ready meshes and shows one of them, so comparing pointers is
            // enough to tell which face it wears.
            EXPECT_EQ(e->lookFilter->sharedMesh, bites ? e->angryLook : e->friendlyLook);
            angry += e->lookFilter->sharedMesh == e->angryLook ? 1 : 0;
        }
    };
    int angryAt0 = 0, angryAt2 = 0;
    check(angryAt0);
    // Without an angry fish at the start the last check could not hold, since a count cannot fall
    // below 0.
    EXPECT_GT(angryAt0, 0);
    // The second check follows with no frame in between, so the faces must change within the
    // SetLevel call itself and not at the next update.
    p->SetLevel(2);
    check(angryAt2);
    EXPECT_LT(angryAt2, angryAt0) << "the fish of levels 1 and 2 are food now";
}

} // namespace
