// The shipped tank file loads and builds a tank, and broken tank files are reported with the
// file, the place and what was expected.
#include <gtest/gtest.h>

#include "content/ArtData.h"
#include "content/RoundData.h"
#include "content/SettingsData.h"
#include "content/TankBuilder.h"
#include "content/SceneBuilder.h"
#include "content/TankData.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/GameTestScene.h"
#include "game/core/GameController.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PanelManager.h"
#include "game/ui/ScreenScroller.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/core/SettingsContainer.h"
#include "game/tank/FishTank.h"
#include "game/tank/TankStage.h"
#include "game/tank/FishPodium.h"
#include "engine/ui/EventSystem.h"
#include "game/tank/TreasureChest.h"
#include "game/pools/PFXPool.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"

namespace {

// Parses the tank description against settings, art and round data read from the shipped assets,
// then checks it at three depths: the parsed data alone, a tank built into a small test scene, and
// the tank inside the whole built game, driven by fed touches. The fixture reads its inputs in a
// fixed order; its two helpers change one member of the file and parse the result. Tests that
// build a scene close the preferences, write the keys they need, build, and step frames before
// they look at the tank. The loader here records a missing file as a failure and returns empty
// text.
std::string Shipped(const char* name) {
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    auto text = engine::Resources::LoadText(name);
    // A fatal ASSERT returns without a value, so it cannot stand in a function that returns a
    // string; the failure is recorded and the run goes on.
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

// GoogleTest makes a new fixture object for each test, so a test may replace a member such as
// settings.global without touching its neighbours.
class TankDataTest : public ::testing::Test {
protected:
    // The order matters: ParseRound takes the settings read in the first step. The assertions are
    // fatal, and GoogleTest skips the test body after a fatal failure in SetUp, so a body can
    // count on filled settings and art and on a round that is not null.
    void SetUp() override {
        std::string error;
        auto s = content::ParseSettings(Shipped("settings.json"), error);
        ASSERT_TRUE(s) << error;
        settings = std::move(*s);
        auto a = content::ParseArt(Shipped("art.json"), error);
        ASSERT_TRUE(a) << error;
        art = std::move(*a);
        content::RoundTexts texts;
        ASSERT_TRUE(content::ReadRoundTexts(texts, error)) << error;
        round = content::ParseRound(texts, settings, error);
        ASSERT_TRUE(round) << error;
    }
    // The shipped tank file with one member replaced (a JSON path of keys and indexes).
    std::string Edited(std::vector<std::string> path, const std::string& value) {
        // Starts again from the file on every call, so the faults of two calls never add up.
        engine::Json root = *engine::Json::Parse(Shipped("tank.json"));
        // chain[i] holds the container reached by the first i steps of the path. For skins, 1,
        // cost that is the root, the skins array and skins[1]. The last step is not followed,
        // since that member may not exist yet.
        std::vector<engine::Json> chain{root};
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const engine::Json& at = chain.back();
            chain.push_back(at.IsArray() ? at.At(std::stoul(path[i])) : at.Get(path[i]));
        }
        // The value is JSON text, so a string needs its own quotes inside the C++ ones, and it
        // must parse, because the result is dereferenced at once. An empty value asks for removal,
        // and v is then only a placeholder.
        engine::Json v = value.empty() ? engine::Json() : *engine::Json::Parse(value);
        // Carries the change from the innermost container out to the root. With skins, 1, cost and
        // -5, i = 2 sets the cost in skins[1], i = 1 puts that object back into the array, and i =
        // 0 puts the array into the root. Testing i-- > 0 lets the unsigned index reach 0 without
        // wrapping inside the body.
        for (size_t i = path.size(); i-- > 0;) {
            engine::Json& parent = chain[i];
            if (parent.IsArray()) {
                // The array is rebuilt entry by entry, with v in place of the entry the path
                // names. The step must be a number; one past the end matches no entry and leaves
                // the contents as they were.
                engine::Json copy = engine::Json::Array();
                for (size_t k = 0; k < parent.Size(); ++k)
                    copy.Push(k == std::stoul(path[i]) ? v : parent.At(k));
                v = copy;
            } else {
                // Removal applies to the last step only. Further out, v is the changed child and
                // has to be stored even though value is empty.
                if (value.empty() && i + 1 == path.size())
                    parent.Remove(path[i]);
                else
                    parent.Set(path[i], v);
                v = parent;
            }
        }
        return v.Dump();
    }
    // Reads the fixture's current settings, so a test can swap them before calling, and
    // dereferences round, which SetUp has checked.
    std::optional<content::TankData> Parse(const std::string& text, std::string& error) {
        return content::ParseTank(text, art, settings, &round->world, error);
    }
    content::SettingsData settings;
    content::ArtLibrary art;
    std::unique_ptr<content::RoundData> round;
};

TEST_F(TankDataTest, ShippedTankLoads) {
    std::string error;
    auto t = Parse(Shipped("tank.json"), error);
    ASSERT_TRUE(t) << error;
    // Stages and skins have lower bounds, so more of them can be added to the file without
    // touching this test. Markers and eggs are exact counts, because each entry stands for one
    // fixed viewpoint or egg rarity.
    EXPECT_GE(t->stages.size(), 4u);
    EXPECT_GE(t->skins.size(), 3u);
    EXPECT_GE(settings.global->tankUpgradeCosts.size(), t->stages.size());
    EXPECT_EQ(t->markers.size(), 9u);
    EXPECT_EQ(t->eggs.size(), 4u);
    // Each tank level is richer than the one before, with two or three podiums.
    for (size_t i = 0; i < t->stages.size(); ++i) {
        // Tighter than the parser, which by its own message takes 1 to 4 podiums.
        EXPECT_GE(t->stages[i].podiums.size(), 2u);
        EXPECT_LE(t->stages[i].podiums.size(), 3u);
        // The first stage has no predecessor, and i - 1 would wrap around for i = 0.
        if (i > 0) {
            EXPECT_GT(t->stages[i].decor.size(), t->stages[i - 1].decor.size()) << i;
        }
    }
    for (const auto& s : t->skins) {
        EXPECT_FALSE(s.name.empty());
        // The parser also takes a cost of 0; the shipped skins must cost something.
        EXPECT_GT(s.cost, 0);
    }
    EXPECT_FALSE(t->foodPacks.empty());
    EXPECT_FALSE(t->screenViews.empty());
}

// Each case breaks one member of a file that is otherwise valid and compares the whole message, so
// rewording an error in the parser means changing it here too.
TEST_F(TankDataTest, BrokenTankFilesNameThePlace) {
    struct Case {
        // Keys and array indexes, both as text, from the root down to the member. An empty value
        // removes the member, which is how the "missing" messages are provoked.
        std::vector<std::string> path;
        std::string value, expected;
    };
    const Case cases[] = {
        {{"stages"}, "[]", "tank.json: stages: expected at least 4 stages, one per tank level"},
        {{"skins", "1", "cost"}, "-5", "tank.json: skins[1].cost: expected a cost of 0 or more"},
        {{"skins", "0", "name"}, "", "tank.json: skins[0].name: missing, expected a string"},
        {{"stages", "2", "podiums"}, "[]", "tank.json: stages[2].podiums: expected 1 to 4 podiums"},
        {{"stages", "0", "podium"},
         "\"nothing\"",
         "tank.json: stages[0].podium: expected the name of a picture in tank.json's pictures or "
         "art.json, got \"nothing\""},
        {{"eggs"},
         "[\"egg\"]",
         "tank.json: eggs: expected 4 egg pictures, Common, Rare, Epic, Spooky"},
        {{"camera", "markers", "Feed"},
         "",
         "tank.json: camera.markers.Feed: missing, expected an object"},
        {{"chest", "effects", "collect"},
         "\"fireworks\"",
         "tank.json: chest.effects.collect: expected an object"},
        {{"chest", "effects", "megaIdle"},
         "",
         "tank.json: chest.effects.megaIdle: missing, expected an object"},
        // A looping burst would never go back to the effect pool.
        {{"chest", "effects", "collectFull", "loop"},
         "true",
         "tank.json: chest.effects.collectFull: expected a burst: no \"loop\", a \"count\" above "
         "0, no \"rate\""},
        {{"chest", "effects", "collect", "count"},
         "",
         "tank.json: chest.effects.collect: expected a burst: no \"loop\", a \"count\" above 0, "
         "no \"rate\""},
        {{"chest", "effects", "fullIdle", "loop"},
         "false",
         "tank.json: chest.effects.fullIdle: expected an idle effect: \"loop\": true, a \"rate\" "
         "above 0, no \"count\""},
        {{"chest", "effects", "fullIdleMega", "rate"},
         "0",
         "tank.json: chest.effects.fullIdleMega: expected an idle effect: \"loop\": true, a "
         "\"rate\" above 0, no \"count\""},
        {{"chest", "effects", "megaCollectFull", "lifetime"},
         "[0, 1]",
         "tank.json: chest.effects.megaCollectFull.lifetime: expected a positive lifetime"},
        {{"fishScale"}, "[2, 1]", "tank.json: fishScale: expected [min, max] with 0 < min <= max"},
        {{"foodPacks", "0", "amount"},
         "0",
         "tank.json: foodPacks[0].amount: expected a positive amount"},
        {{"preFTUECoins"}, "-1", "tank.json: preFTUECoins: expected a whole number of 0 or more"},
        {{"screenViews", "Nowhere"},
         "\"Shop\"",
         "tank.json: screenViews.Nowhere: expected a screen name (a PanelID)"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the previous one cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(Parse(Edited(c.path, c.value), error)) << c.expected;
        EXPECT_EQ(error, c.expected);
    }
}

// The upgrade cost is read at every tank level, the last one included.
TEST_F(TankDataTest, EveryTankLevelNeedsAnUpgradeCost) {
    // The settings are copied and the copy is swapped in, which leaves the parsed object
    // unaltered. Three costs are fewer than the four stages the file needs at least, so the count
    // alone makes the parser refuse it.
    auto fewer = std::make_shared<game::GlobalSettings>(*settings.global);
    fewer->tankUpgradeCosts = {0, 100, 200};
    settings.global = fewer;
    std::string error;
    EXPECT_FALSE(Parse(Shipped("tank.json"), error));
    EXPECT_EQ(error, "tank.json: stages: expected no more stages than settings.json's "
                     "tankUpgradeCosts has entries (3)");
}

TEST_F(TankDataTest, TheBuiltTankHasItsStagesViewpointsAndHiddenCamera) {
    std::string error;
    auto t = Parse(Shipped("tank.json"), error);
    ASSERT_TRUE(t) << error;
    engine::PlayerPrefs::Close();
    game_test::GameScene scene;
    scene.BeginLoad();
    // The settings container goes in before the tank, both between BeginLoad and EndLoad, and one
    // frame runs before instance() is asked for the tank.
    scene.CreateGameObject("Managers")->AddComponent<game::SettingsContainer>()->settings =
        settings.global;
    content::BuildTank(scene, *t, &round->world);
    scene.EndLoad();
    scene.Step(1.0f / 60);
    game::FishTank* tank = game::FishTank::instance();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->tankLevels.size(), t->stages.size());
    EXPECT_EQ(tank->tankSkins.size(), t->skins.size());
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(tank->cameraLocators[static_cast<size_t>(i)]) << i;
    EXPECT_FALSE(tank->cam->gameObject().activeSelf()) << "hidden until the menus show it";
    tank->Toggle(true);
    EXPECT_TRUE(tank->cam->gameObject().activeInHierarchy());
    EXPECT_EQ(tank->GetCurrentTankStage(), tank->tankLevels[0].get());
    EXPECT_EQ(tank->GetCurrentTankStage()->GetPodiumCount(),
              static_cast<int>(t->stages[0].podiums.size()));
    // A culling mask has one bit per layer, so equality means that the camera draws the tank layer
    // and nothing else. A layer number of 5, for example, would need the mask 32.
    EXPECT_EQ(tank->cam->cullingMask, 1u << static_cast<unsigned>(content::TankLayer()));
}

// Wherever the tank camera looks, on a tall phone or a tablet, the backdrop fills the view: no
// band of bare background below the sand when a screen hides its bars.
TEST_F(TankDataTest, TheBackdropFillsEveryViewpoint) {
    std::string error;
    auto t = Parse(Shipped("tank.json"), error);
    ASSERT_TRUE(t) << error;
    // The box starts inside out, so the first picture replaces both corners and later ones can
    // only widen it.
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const content::PlacedPicture& p : t->backdrop) {
        engine::Mesh mesh;
        // The extent comes from the tessellated shapes, then is scaled and moved to the picture's
        // place. With a positive scale, a remains the lower corner and b the upper one.
        engine::TessellateShapes(*p.picture, mesh);
        const engine::Vec3 a = mesh.bounds.min(), b = mesh.bounds.max();
        lo = {std::min(lo.x, p.at.x + a.x * p.scale.x), std::min(lo.y, p.at.y + a.y * p.scale.y)};
        hi = {std::max(hi.x, p.at.x + b.x * p.scale.x), std::max(hi.y, p.at.y + b.y * p.scale.y)};
    }
    const float aspects[] = {9.0f / 16, 9.0f / 19.5f, 3.0f / 4}; // width over height
    for (size_t i = 0; i < t->markers.size(); ++i)
        for (float aspect : aspects) {
            const content::CameraMarkerDesc& m = t->markers[i];
            // An orthographic camera's size is half the height of its view, so half the width is
            // size times aspect. A size of 4 at 9:16 shows 4 units up and down and 2.25 to each
            // side. The 3:4 tablet is the widest of the three shapes, while the height does not
            // depend on the shape.
            const float hw = m.size * aspect;
            EXPECT_LE(lo.x, m.at.x - hw) << "viewpoint " << i << ", aspect " << aspect;
            EXPECT_GE(hi.x, m.at.x + hw) << "viewpoint " << i << ", aspect " << aspect;
            EXPECT_LE(lo.y, m.at.y - m.size) << "viewpoint " << i;
            EXPECT_GE(hi.y, m.at.y + m.size) << "viewpoint " << i;
        }
}

// The built chest's effects are particle systems: the idle one of the chest's state trickles
// sparkles while the chest is shown (the regular chest has none until it is full), and a
// collection fires the burst of its payment.
TEST_F(TankDataTest, TheBuiltChestSparklesByItsStateAndBurstsOnItsPayment) {
    std::string error;
    auto t = Parse(Shipped("tank.json"), error);
    ASSERT_TRUE(t) << error;
    // Fixed limits keep the cases independent of the shipped numbers: 1200 is above 1000, 1600 is
    // above even 1000 + 500, and 300 is below both.
    auto g = std::make_shared<game::GlobalSettings>(*settings.global);
    g->maxCoinsBeforeUpgrade = 1000;
    g->maxCoinsBonusFromIAP = 500;
    struct Case {
        bool largeChest;
        int waiting;      // the tutorial's coins, the only ones in a tank without fish
        const char* idle; // the playing idle effect, "" for none
        const char* burst;
    };
    const Case cases[] = {
        {false, 1200, "TankFX_fullIdle", "TankFX_collectFull"},
        {false, 300, "", "TankFX_collect"},
        {true, 1600, "TankFX_fullIdleMega", "TankFX_megaCollectFull"},
        {true, 300, "TankFX_megaIdle", "TankFX_collect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.largeChest ? "large chest, " : "regular chest, ") +
                     std::to_string(c.waiting));
        engine::PlayerPrefs::Close();
        // Written after Close and before the scene exists, so the purchase is already on record
        // when the tank is built.
        if (c.largeChest) engine::PlayerPrefs::SetInt("MegaChestPurchased", 1);
        game_test::GameScene scene;
        scene.BeginLoad();
        engine::GameObject* managers = scene.CreateGameObject("Managers");
        managers->AddComponent<game::SettingsContainer>()->settings = g;
        managers->AddComponent<game::PFXPool>();
        content::BuildTank(scene, *t, &round->world);
        scene.EndLoad();
        scene.Step(1.0f / 60);
        game::FishTank* tank = game::FishTank::instance();
        ASSERT_NE(tank, nullptr);
        // Set before Toggle shows the tank, so the coins are waiting when the chest first appears.
        // The sixty frames that follow give its sparkles a second to build up.
        tank->preFTUECoins = c.waiting;
        tank->Toggle(true);
        for (int i = 0; i < 60; ++i)
            scene.Step(1.0f / 60);

        game::TreasureChest* chest = tank->GetCurrentTankStage()->treasureChest.get();
        // All three idle effects are checked, so a second one playing beside the expected one
        // fails too. An empty idle name equals none of their names, and then each must be
        // inactive.
        for (const auto& fx :
             {chest->fullIdlePFX, chest->fullIdleMegaPFX, chest->megaChestIdlePFX}) {
            ASSERT_TRUE(fx);
            auto* ps = fx->GetComponent<engine::ParticleSystem>();
            ASSERT_NE(ps, nullptr) << fx->name;
            EXPECT_EQ(fx->layer, content::TankLayer()) << fx->name;
            const bool shown = fx->name == c.idle;
            EXPECT_EQ(fx->activeInHierarchy(), shown) << fx->name;
            if (shown) {
                EXPECT_TRUE(ps->isPlaying());
                EXPECT_GT(ps->particleCount(), 0) << "a second of sparkles";
            }
        }

        chest->Collect(false);
        scene.Step(1.0f / 60);
        std::vector<engine::ParticleSystem*> systems;
        scene.FindObjectsOfType(systems, false);
        int bursts = 0;
        for (engine::ParticleSystem* ps : systems) {
            // rfind with position 0 matches only at the start, which makes this a prefix test. The
            // tank file's rules make idle effects loop and forbid it for bursts, so skipping loops
            // leaves the bursts.
            if (ps->gameObject().name.rfind("TankFX_", 0) != 0 || ps->main.loop) continue;
            ++bursts;
            EXPECT_EQ(ps->gameObject().name, c.burst);
            EXPECT_GT(ps->particleCount(), 0);
            EXPECT_EQ(ps->gameObject().layer, content::TankLayer());
        }
        // The checks in the loop run only for bursts that were found, so this count is what fails
        // when none was fired, or more than one.
        EXPECT_EQ(bursts, 1);
    }
}

// In the built game the tank is on show behind the main menu, its camera follows the strip's
// screens, and a touch on the crab offers its video there but not on another screen.
TEST_F(TankDataTest, InTheBuiltGameTheCrabAnswersATouchOnlyOnTheMainMenu) {
    std::string error;
    auto ui = content::LoadInterface(error, &round->art);
    ASSERT_TRUE(ui) << error;
    // The tank is read against the interface's own art and has to be in ui before BuildScene
    // receives it.
    ui->tank = content::LoadTank(ui->art, settings, &round->world, error);
    ASSERT_TRUE(ui->tank) << error;
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::SetInt("Yes", 1);
    // A returning player: the tutorial's blockers, which rightly keep touches off the tank,
    // are not up.
    engine::PlayerPrefs::SetInt("FTUE_Finished_All", 1);
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    ASSERT_TRUE(content::BuildScene(scene, settings, error, round.get(), &*ui)) << error;
    // Touches are fed between calls of this helper, so each one is in place before the next
    // BeginFrame and Step.
    auto frames = [&scene](int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame(1 / 60.0f);
            scene.Step(1 / 60.0f);
        }
    };
    frames(120);
    game::FishTank* tank = game::FishTank::instance();
    ASSERT_TRUE(tank);
    ASSERT_TRUE(tank->cam->gameObject().activeInHierarchy()) << "the main menu shows the tank";
    EXPECT_EQ(tank->currentCameraPosID, game::CameraPositions::MainMenu);
    auto tapCrab = [&] {
        // The screen point is worked out anew for every tap, because the camera moves between
        // screens. The check that it lies on the crab gives the later refusal its meaning: that
        // tap does hit the crab and still starts nothing.
        const engine::Vec3 w = tank->adCrab->transform().position();
        const engine::Vec3 p = tank->cam->WorldToScreenPoint(w);
        EXPECT_TRUE(tank->IsScreenPointOnAdCrab({p.x, p.y}));
        engine::Input::FeedPointerDown(3, {p.x, p.y});
        frames(1);
        engine::Input::FeedPointerUp(3, {p.x, p.y});
        frames(2);
    };
    tapCrab();
    EXPECT_TRUE(tank->IsAdCrabBlockingInput());
    EXPECT_EQ(game::GameController::currentState(), game::GameStates::Menu)
        << "the tap starts no round";
    // Made available again, so that the next tap is refused because of the screen and not because
    // the crab was used already.
    tank->adCrabUsed = false;

    game::ScreenScroller::Instance()->SetCurrentPanel(game::PanelID::FishTank);
    frames(120);
    EXPECT_EQ(tank->currentCameraPosID, game::CameraPositions::Fishtank);
    // Marker 0 is the tank screen's viewpoint. The two seconds of frames before this let the
    // camera arrive, and the tolerance allows a small remainder.
    EXPECT_NEAR(tank->cam->orthographicSize, ui->tank->markers[0].size, 0.05f);
    tapCrab();
    EXPECT_FALSE(tank->IsAdCrabBlockingInput()) << "the main menu is not the screen on show";

    // A round hides the tank: its camera, fish, crab and stage. First the settings, over the
    // main menu, have their own viewpoint while they are up.
    game::ScreenScroller::Instance()->SetCurrentPanel(game::PanelID::MainMenu);
    frames(60);
    EXPECT_EQ(tank->currentCameraPosID, game::CameraPositions::MainMenu);
    // Opened through the panel manager while the strip stays on the main menu, so closing the
    // settings must bring the main menu's viewpoint back without another SetCurrentPanel.
    game::PanelManager::Instance()->EnableScreen(game::PanelID::Settings);
    frames(2);
    EXPECT_EQ(tank->currentCameraPosID, game::CameraPositions::Settings);
    game::PanelManager::Instance()->DisableScreen(game::PanelID::Settings);
    frames(60);
    EXPECT_EQ(tank->currentCameraPosID, game::CameraPositions::MainMenu);
    ASSERT_TRUE(game::MainMenu::instance());
    EXPECT_TRUE(game::MainMenu::instance()->StartGame());
    frames(2);
    EXPECT_FALSE(tank->cam->gameObject().activeInHierarchy());
    EXPECT_FALSE(tank->adCrab->activeInHierarchy());
    EXPECT_FALSE(tank->GetCurrentTankStage()->gameObject().activeSelf());
}

// The tank's buttons take only the touches that no interface element catches. On the
// character screen the navigation bar covers the podiums' feet: a tap on the bar over a podium
// with an egg opens no hatching screen. On the tank screen nothing covers them, and a tap on
// the same podium opens its egg.
TEST_F(TankDataTest, InTheBuiltGameAPodiumUnderTheInterfaceLeavesTheTapToIt) {
    std::string error;
    auto ui = content::LoadInterface(error, &round->art);
    ASSERT_TRUE(ui) << error;
    ui->tank = content::LoadTank(ui->art, settings, &round->world, error);
    ASSERT_TRUE(ui->tank) << error;
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::SetInt("Yes", 1);
    engine::PlayerPrefs::SetInt("FTUE_Finished_All", 1);
    // One saved egg with the ID 0 and an unlock time long past, so it is ready to hatch. It is
    // stored before the scene is built.
    engine::PlayerPrefs::SetString(
        "fishTankSave", R"(0;{"unlockTimeStr":"2020-01-01 10:00:00","eggRarity":0,"ID":0};)");
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    ASSERT_TRUE(content::BuildScene(scene, settings, error, round.get(), &*ui)) << error;
    auto frames = [&scene](int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame(1 / 60.0f);
            scene.Step(1 / 60.0f);
        }
    };
    frames(120);
    game::FishTank* tank = game::FishTank::instance();
    game::PanelManager* panels = game::PanelManager::Instance();
    ASSERT_TRUE(tank && panels);
    // Without this check a save that was not read would let the first half pass for the wrong
    // reason, since a podium without an egg has nothing to open.
    ASSERT_EQ(tank->GetEggCount(), 1);
    // Taps the first podium `lift` units above its foot; says whether the interface covers it.
    auto tapPodium = [&](float lift) {
        // Looked up and projected on every call, as the podium's place on the screen changes with
        // the camera's viewpoint.
        game::FishPodium* podium = tank->GetCurrentTankStage()->activePodiums[0].get();
        const engine::Vec3 w = podium->transform().position() + engine::Vec3{0, lift, 0};
        const engine::Vec3 p = tank->cam->WorldToScreenPoint(w);
        engine::Input::FeedPointerDown(3, {p.x, p.y});
        frames(1);
        // Read while the finger is still down and after one frame, so the event system has already
        // seen the touch.
        const bool covered = engine::EventSystem::current()->IsPointerOverGameObject();
        engine::Input::FeedPointerUp(3, {p.x, p.y});
        frames(2);
        return covered;
    };
    game::ScreenScroller::Instance()->SetCurrentPanel(game::PanelID::CharacterSelect);
    frames(120);
    ASSERT_EQ(tank->currentCameraPosID, game::CameraPositions::Feed);
    EXPECT_TRUE(tapPodium(0.1f)) << "the bar covers the podium's foot";
    EXPECT_FALSE(panels->IsScreenEnabled(game::PanelID::HatchScreen));

    game::ScreenScroller::Instance()->SetCurrentPanel(game::PanelID::FishTank);
    frames(120);
    EXPECT_FALSE(tapPodium(1.0f));
    // The counterpart of the refusal above: the same egg on the same podium does open once nothing
    // covers the tap, so it was the bar that held it back.
    EXPECT_TRUE(panels->IsScreenEnabled(game::PanelID::HatchScreen));
}

} // namespace
