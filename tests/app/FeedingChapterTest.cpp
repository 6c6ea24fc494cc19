// The tutorial's feeding chapter as a new player meets it, played in the game's own frame by
// the built-in player (which taps what the tutorial highlights, as a person would): the food
// bought in the chapter pays for a feed, the Feed screen completes because the fish was fed,
// and between the rounds after the tutorial the bot goes on feeding with the food it holds.
// A chapter cut off by a restart is replayed at the next start and feeds all the same.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/CollectionPilot.h"
#include "app/FrameLoop.h"
#include "app/GameSession.h"
#include "ProcessRunner.h"
#include "app/MenuPilot.h"
#include "content/AudioData.h"
#include "content/RoundData.h"
#include "content/SceneBuilder.h"
#include "content/SettingsData.h"
#include "content/TankData.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterSelect.h"
#include "game/characters/IFishTank.h"
#include "game/economy/Inventory.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ui/PanelManager.h"

namespace {

using C = game::Inventory::CurrencyTypes;

const std::string kBuyScreen = "FTUE_Feeding_BuyFood";
const std::string kFeedScreen = "FTUE_Feeding_Feed";

std::string CurrentScreen() {
    game::FTUEManager* t = game::FTUEManager::instance();
    return t ? t->currentScreenKey : std::string();
}

// The tank fish of the selected character (the one the select screen shows on a fresh store).
game::ITankFish* SelectedFish() {
    game::IFishTank* tank = game::IFishTank::instance();
    game::CharacterArtLoader* roster = game::CharacterArtLoader::instance();
    const game::CharacterLoaderScriptable* c = roster ? roster->GetSelectedCharacter() : nullptr;
    return tank && c ? tank->GetTankFish(c->name) : nullptr;
}

class FeedingChapterTest : public testing::Test {
protected:
    void SetUp() override {
        engine::StaticReset::ResetAll();
        engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
        std::string error;
        settings = content::LoadSettings(error);
        ASSERT_TRUE(settings) << error;
        audio = content::LoadAudio(error);
        ASSERT_TRUE(audio) << error;
        round = content::LoadRound(*settings, error);
        ASSERT_TRUE(round) << error;
        ui = content::LoadInterface(error, &round->art, &round->player);
        ASSERT_TRUE(ui) << error;
        ui->tank = content::LoadTank(ui->art, *settings, &round->world, error);
        ASSERT_TRUE(ui->tank) << error;
    }
    void TearDown() override {
        life.reset();
        engine::PlayerPrefs::Close();
        engine::StaticReset::ResetAll();
    }

    // One start of the game on the store as it is (a fresh one at first), with the bot playing.
    struct Life {
        Life(FeedingChapterTest& t, uint32_t seed) : bot(seed), pilot(true) {
            EXPECT_TRUE(engine::PlayerPrefs::Open(t.dir.file("prefs.sqlite3")));
            app::Options options;
            options.headless = true;
            options.seed = seed;
            app::InstallHost(options);
            engine::Random::InitState(seed);
            engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
            content::RegisterAudio(*t.audio);
            std::string error;
            built = content::BuildScene(scene, *t.settings, error, t.round.get(), &*t.ui);
            EXPECT_TRUE(built) << error;
        }
        // As the game quits: the store keeps what was committed.
        ~Life() {
            scene.SendApplicationQuit();
            engine::PlayerPrefs::Save();
        }
        // Runs frames until `done` holds, at most `limit` of them; false when it never did.
        template <class F> bool RunUntil(int limit, F done) {
            for (int i = 0; i < limit; ++i) {
                if (done()) return true;
                app::RunFrame(parts);
            }
            return done();
        }
        engine::Scene scene;
        app::Autoplay bot;
        app::MenuPilot pilot;
        app::FrameParts parts{.scene = scene, .pilot = &pilot, .bot = &bot};
        bool built = false;
    };

    void Start(uint32_t seed) {
        life.reset();
        life = std::make_unique<Life>(*this, seed);
        ASSERT_TRUE(life->built);
    }

    // From the Feed screen on: it goes in the very frame the fish is fed, with the food spent
    // and the fish's bar moved (not after its control sat unusable).
    void ExpectTheFeedScreenCompletesThroughAFeed() {
        game::ITankFish* fish = SelectedFish();
        ASSERT_NE(fish, nullptr);
        const int food = game::Inventory::Currencies.Get(C::FishFood);
        const int used = fish->GetFishFoodUsed();
        const int level = fish->GetLevel();
        const int feeds = game::CharacterSelect::FeedCount();
        // The chapter's purchase holds a feed's worth.
        ASSERT_GE(food, 10);
        ASSERT_TRUE(life->RunUntil(600, [] { return CurrentScreen() != kFeedScreen; }));
        EXPECT_EQ(game::CharacterSelect::FeedCount(), feeds + 1);
        EXPECT_EQ(game::Inventory::Currencies.Get(C::FishFood), food - 10);
        fish = SelectedFish();
        ASSERT_NE(fish, nullptr);
        EXPECT_TRUE(fish->GetFishFoodUsed() == used + 10 || fish->GetLevel() > level)
            << "food used " << fish->GetFishFoodUsed() << ", level " << fish->GetLevel();
    }

    testsupport::TempDir dir; // the store, kept from one life to the next
    std::optional<content::SettingsData> settings;
    std::optional<content::AudioData> audio;
    std::unique_ptr<content::RoundData> round;
    std::optional<content::InterfaceData> ui;
    std::unique_ptr<Life> life;
};

TEST_F(FeedingChapterTest, TheFeedScreenCompletesThroughARealFeedAndTheBotFeedsOnAfterIt) {
    Start(7);
    // The first round, the egg and tank chapters, then the feeding chapter's Feed screen.
    ASSERT_TRUE(life->RunUntil(40000, [] { return CurrentScreen() == kFeedScreen; }))
        << "the tutorial never came to its Feed screen; it is on '" << CurrentScreen() << "'";
    ExpectTheFeedScreenCompletesThroughAFeed();

    // After the tutorial the bot feeds between rounds with the food left.
    ASSERT_TRUE(life->RunUntil(40000,
                               [] {
                                   game::FTUEManager* t = game::FTUEManager::instance();
                                   return t && t->IsFTUECompleted() &&
                                          game::CharacterSelect::FeedCount() >= 2;
                               }))
        << "feeds " << game::CharacterSelect::FeedCount() << ", food "
        << game::Inventory::Currencies.Get(C::FishFood);
}

TEST_F(FeedingChapterTest, AChapterCutOffByARestartIsReplayedOnTheMainMenuAndStillFeeds) {
    Start(7);
    ASSERT_TRUE(life->RunUntil(40000, [] { return CurrentScreen() == kBuyScreen; }));
    ASSERT_EQ(game::Inventory::Currencies.Get(C::FishFood), 0);
    // The game quits before any food is bought, and starts again on the main menu.
    Start(3);
    ASSERT_TRUE(life->RunUntil(120, [] { return CurrentScreen() == kBuyScreen; }))
        << "the chapter was not replayed from its start; on '" << CurrentScreen() << "'";
    ASSERT_TRUE(life->RunUntil(3000, [] { return CurrentScreen() == kFeedScreen; }));
    ExpectTheFeedScreenCompletesThroughAFeed();
}

// After "use now" the selected character is not the one the select screen's list is centred
// on, and Feed feeds the centred one's fish: the bot must judge a feed by that fish, or it walks
// to the screen for a feed that cannot happen (or never goes for one that can).
TEST_F(FeedingChapterTest, TheBotJudgesAFeedByTheFishTheFeedButtonFeeds) {
    Start(7);
    game::PanelManager* panels = game::PanelManager::Instance();
    ASSERT_NE(panels, nullptr);
    panels->EnableScreen(game::PanelID::CharacterSelect); // lays the list out
    for (int i = 0; i < 3; ++i)
        life->scene.Step(1.0f / 60.0f);
    game::CharacterSelect* screen = game::CharacterSelect::instance();
    game::CharacterArtLoader* roster = game::CharacterArtLoader::instance();
    game::IFishTank* tank = game::IFishTank::instance();
    ASSERT_TRUE(screen && roster && tank);
    ASSERT_GE(roster->Count(), 2);
    const game::CharacterLoaderScriptable* first = screen->CentredCharacter();
    ASSERT_NE(first, nullptr);
    const game::CharacterLoaderScriptable* second =
        roster->GetArtObj(roster->IndexOf(first->name) == 0 ? 1 : 0);
    game::CharacterSelect::AddUnlockedCharacter(second->name, second->characterRarity);
    game::ITankFish* maxed = tank->GetTankFish(first->name);
    ASSERT_TRUE(maxed && tank->GetTankFish(second->name));
    while (maxed->TankLevel() < 3)
        maxed->Evolve();
    game::Inventory::Currencies.Set(C::FishFood, 1000);

    const struct {
        const char* what;
        const game::CharacterLoaderScriptable* centred;
        const game::CharacterLoaderScriptable* selected;
        bool feedable;
    } cases[] = {
        {"centred on a fully evolved fish", first, second, false},
        {"centred on a fish with evolutions left", second, first, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen->UpdateCurrentCharacter(roster->IndexOf(c.centred->name)); // the list's scroll
        game::CharacterSelect::StoreSelection(c.selected->name);          // "use now"
        EXPECT_EQ(app::CollectionPilot::FeedPending(), c.feedable);
    }
}

} // namespace
