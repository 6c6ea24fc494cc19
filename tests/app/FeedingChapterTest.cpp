// The tutorial's feeding chapter as a new player meets it, played in the game's own frame by
// the built-in player (which taps what the tutorial highlights, as a person would): the food
// bought in the chapter pays for a feed, the Feed screen completes because the fish was fed,
// and between the rounds after the tutorial the bot goes on feeding with the food it holds.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/GameSession.h"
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

namespace {

using C = game::Inventory::CurrencyTypes;

constexpr uint32_t kSeed = 7;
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

TEST(FeedingChapterTest, TheFeedScreenCompletesThroughARealFeedAndTheBotFeedsOnAfterIt) {
    engine::StaticReset::ResetAll();
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    std::string error;
    auto settings = content::LoadSettings(error);
    ASSERT_TRUE(settings) << error;
    auto audio = content::LoadAudio(error);
    ASSERT_TRUE(audio) << error;
    auto round = content::LoadRound(*settings, error);
    ASSERT_TRUE(round) << error;
    auto ui = content::LoadInterface(error, &round->art, &round->player);
    ASSERT_TRUE(ui) << error;
    ui->tank = content::LoadTank(ui->art, *settings, &round->world, error);
    ASSERT_TRUE(ui->tank) << error;

    engine::PlayerPrefs::Close(); // a fresh store, in memory
    app::Options options;
    options.headless = true;
    options.seed = kSeed;
    app::InstallHost(options);
    engine::Random::InitState(kSeed);
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    {
        engine::Scene scene;
        content::RegisterAudio(*audio);
        ASSERT_TRUE(content::BuildScene(scene, *settings, error, round.get(), &*ui)) << error;
        app::Autoplay bot(kSeed);
        app::MenuPilot pilot(true);
        app::FrameParts parts{.scene = scene, .pilot = &pilot, .bot = &bot};
        // Runs frames until `done` holds, at most `limit` of them; false when it never did.
        auto runUntil = [&](int limit, auto done) {
            for (int i = 0; i < limit; ++i) {
                if (done()) return true;
                app::RunFrame(parts);
            }
            return done();
        };

        // The first round, the egg and tank chapters, then the feeding chapter's Feed screen.
        ASSERT_TRUE(runUntil(40000, [] { return CurrentScreen() == kFeedScreen; }))
            << "the tutorial never came to its Feed screen; it is on '" << CurrentScreen() << "'";
        game::ITankFish* fish = SelectedFish();
        ASSERT_NE(fish, nullptr);
        const int food = game::Inventory::Currencies.Get(C::FishFood);
        const int used = fish->GetFishFoodUsed();
        const int level = fish->GetLevel();
        const int feeds = game::CharacterSelect::FeedCount();
        // The chapter's purchase holds a feed's worth.
        ASSERT_GE(food, 10);

        // The screen goes when the fish has been fed: in the very frame of the feed, with the
        // food spent and the fish's bar moved (not after its control sat unusable).
        ASSERT_TRUE(runUntil(600, [] { return CurrentScreen() != kFeedScreen; }));
        EXPECT_EQ(game::CharacterSelect::FeedCount(), feeds + 1);
        EXPECT_EQ(game::Inventory::Currencies.Get(C::FishFood), food - 10);
        fish = SelectedFish();
        ASSERT_NE(fish, nullptr);
        EXPECT_TRUE(fish->GetFishFoodUsed() == used + 10 || fish->GetLevel() > level)
            << "food used " << fish->GetFishFoodUsed() << ", level " << fish->GetLevel();

        // After the tutorial the bot feeds between rounds with the food left.
        ASSERT_TRUE(runUntil(40000,
                             [] {
                                 game::FTUEManager* t = game::FTUEManager::instance();
                                 return t && t->IsFTUECompleted() &&
                                        game::CharacterSelect::FeedCount() >= 2;
                             }))
            << "feeds " << game::CharacterSelect::FeedCount() << ", food "
            << game::Inventory::Currencies.Get(C::FishFood);
    }
    engine::PlayerPrefs::Close();
    engine::StaticReset::ResetAll();
}

} // namespace
