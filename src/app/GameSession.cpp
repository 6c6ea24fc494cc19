#include "app/GameSession.h"

#include "engine/input/Input.h"

#include <cstdio>

#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/MenuPilot.h"
#include "app/StartUp.h"
#include "app/WindowFrontend.h"
#include "content/AudioData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"
#include "engine/host/ManualClock.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/ads/ADManager.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterSelect.h"
#include "game/characters/HatchingUI.h"
#include "game/characters/UIEggScreen.h"
#include "game/core/GameController.h"
#include "game/economy/Inventory.h"
#include "game/tank/FishTank.h"
#include "game/tank/TreasureChest.h"
#include "game/tank/TreasureChestNotifier.h"

namespace app {

namespace {

// --tap: "FRAME:X:Y" (pixels from the top-left) goes down on FRAME and up on the next frame;
// "FRAME:back" presses the back key for one frame.
void FeedScriptedTaps(const std::vector<std::string>& taps, long long frame) {
    constexpr int kTapFinger = 9;
    for (const std::string& t : taps) {
        long long at = -1;
        float x = 0, y = 0;
        char word[8] = {};
        if (std::sscanf(t.c_str(), "%lld:%7[a-z]", &at, word) == 2 && std::string(word) == "back") {
            if (frame == at) engine::Input::FeedKey(engine::KeyCode::Escape, true);
            if (frame == at + 1) engine::Input::FeedKey(engine::KeyCode::Escape, false);
        } else if (std::sscanf(t.c_str(), "%lld:%f:%f", &at, &x, &y) == 3) {
            const engine::Vec2 p{x, static_cast<float>(engine::Screen::height()) - y};
            if (frame == at) engine::Input::FeedPointerDown(kTapFinger, p);
            if (frame == at + 1) engine::Input::FeedPointerUp(kTapFinger, p);
        }
    }
}

volatile std::sig_atomic_t g_stop = 0;

void FillStoreFigures(RunStats& stats) {
    using game::Inventory;
    using C = Inventory::CurrencyTypes;
    stats.coins = Inventory::Currencies.Get(C::Coins);
    stats.eggExp = Inventory::Currencies.Get(C::EggEXP);
    stats.bestScore = Inventory::Currencies.Get(C::HiScore);
    // The scene's own counts: read while it still exists.
    stats.eggsGranted = game::UIEggScreen::GrantedCount();
    stats.eggsHatched = game::HatchingUI::HatchedCount();
    stats.charactersUnlocked = game::CharacterSelect::UnlockedCharacterCount();
    stats.charactersFromShop = game::CharacterArtLoader::ShopUnlockCount();
    stats.feeds = game::CharacterSelect::FeedCount();
    stats.evolutions = game::CharacterSelect::EvolutionCount();
    // The tank's own counts: read while the scene still exists.
    stats.chestCollections = game::TreasureChest::CollectionCount();
    stats.coinsFromTank = game::TreasureChest::CoinsPaidCount();
    if (game::FishTank* tank = game::FishTank::instance()) stats.tankLevel = tank->tankLevel;
    stats.chestCoins = game::TreasureChestNotifier::ShownCoins();
    stats.fishFood = Inventory::Currencies.Get(C::FishFood);
}

} // namespace

void RequestStop() {
    g_stop = 1;
}

engine::Host& InstallHost(const Options& options) {
    engine::DesktopHost::Options desk;
    desk.adPolicy = engine::DesktopHost::ParseAdPolicy(options.ads)
                        .value_or(engine::DesktopHost::AdPolicy::Complete);
    desk.adSeed = options.seed.value_or(engine::Random::kDefaultSeed);
    // In a window the video is a stand-in the player sees, and pages open in the browser.
    desk.standIn = !options.headless;
    desk.openBrowser = !options.headless;
    auto& host = engine::Host::Install<engine::DesktopHost>(std::move(desk));
    host.SetTimeOffsetMinutes(options.timeOffsetMinutes);
    return host;
}

int RunGame(const Options& options, const SessionPaths& paths, std::ostream& out, std::ostream& err,
            RunStats* statsOut) {
    g_stop = 0;
    engine::Resources::SetRoot(options.assetsDir.empty() ? paths.defaultAssets : options.assetsDir);

    // Every refusal to start is one line and status 2, and leaves the store closed (its lock
    // free for whoever comes next).
    auto refuse = [&err](const std::string& why) {
        err << "finfeast: " << why << '\n';
        engine::PlayerPrefs::Close();
        return 2;
    };
    // Designer data first: a bad file stops the game before it touches the save.
    std::string error;
    DesignerData data;
    if (!LoadDesignerData(data, error)) return refuse(error);
    WindowFrontend frontend;
    if (!options.headless) {
        std::string why;
        if (!WindowFrontend::DisplayAvailable(why))
            return refuse("no display to open a window on (" + why + "); run with --headless");
    }

    // The store before any window: a second game on it stops here without showing one.
    const std::string savePath =
        options.savePath.empty() ? engine::PlayerPrefs::DefaultPath() : options.savePath;
    engine::PlayerPrefs::Open(savePath);
    // Two games on one store would overwrite each other's progress.
    if (engine::PlayerPrefs::InUse())
        return refuse("the store " + savePath + " is in use by another running game");
    // Otherwise a store we cannot write is no reason not to play; the store has said why in
    // its one line, and every frame shows it on screen (RunFrame).

    engine::Host& host = InstallHost(options);
    // A clock that runs with the frames: the same run sees the same times.
    engine::ManualClock* frameClock = nullptr;
    const std::optional<engine::DateTime> clockStart = engine::DateTime::Parse(options.clockStart);
    if (clockStart) {
        auto clock = std::make_unique<engine::ManualClock>(*clockStart);
        frameClock = clock.get();
        host.SetClock(std::move(clock));
    }
    engine::Random::InitState(options.seed.value_or(engine::Random::kDefaultSeed));
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    // The window sets the Screen to its drawing size; screenshots need the font either way.
    if (!options.headless ? !frontend.OpenWindow(options, error)
                          : !options.screenshotPath.empty() && !frontend.OpenOffscreen(error))
        return refuse(error);

    RunStats stats;
    int exitCode = 0;
    {
        engine::Scene scene;
        const auto attachSound = [&frontend](const content::AudioData& audio) {
            frontend.AttachAudio(audio);
        };
        if (!BuildGameScene(scene, data, attachSound, error)) return refuse(error);
        // The ad bridge silences the log when it starts, unless asked to keep it.
        if (game::ADManager* ads = game::ADManager::instance())
            ads->keepLogOutput = options.verbose;

        const long long frameLimit =
            options.frames    ? *options.frames
            : options.seconds ? static_cast<long long>(*options.seconds / kFixedFrameTime + 0.5)
                              : -1;
        stats.roundList.reserve(64);
        std::optional<Autoplay> bot;
        if (options.autoplay)
            bot.emplace(options.seed.value_or(engine::Random::kDefaultSeed),
                        Autoplay::SkillNamed(options.skill));
        MenuPilot pilot(
            options.autoplay); // taps through the menus; counts the end-of-round screens
        FrameParts parts{.scene = scene,
                         .device = frontend.windowed() ? &frontend : nullptr,
                         .pilot = &pilot,
                         .bot = bot ? &*bot : nullptr,
                         .stats = &stats};
        double gameTime = 0;
        // A window runs in real time, so --seconds counts its varying frames' time.
        const bool timeLimit = frontend.windowed() && options.seconds && !options.frames;
        for (long long frame = 0; timeLimit || frameLimit < 0 || frame < frameLimit; ++frame) {
            if (g_stop || host.QuitRequested()) break;
            if (timeLimit && gameTime >= *options.seconds) break;
            float dt = kFixedFrameTime;
            FeedScriptedTaps(options.taps, frame);
            if (options.stopAfterRounds > 0 && stats.rounds >= options.stopAfterRounds &&
                game::GameController::currentState() == game::GameStates::Game)
                break;
            if (!RunFrame(parts, dt)) break;
            gameTime += dt;
            if (frameClock) frameClock->Set(clockStart->AddSeconds(static_cast<int64_t>(gameTime)));
        }
        if (!options.screenshotPath.empty() &&
            !frontend.SaveScreenshot(options.screenshotPath, error)) {
            err << "finfeast: screenshot: " << error << '\n';
            exitCode = 1;
        }
        stats.eorShown = pilot.eorShown();
        stats.videosWatched = pilot.shopVideos();
        scene.SendApplicationQuit();
        FillStoreFigures(stats);
        if (!engine::PlayerPrefs::Save()) exitCode = 1;
        // Scripts must notice a run whose progress was not kept.
        if (engine::PlayerPrefs::HasProblem()) exitCode = 1;
    }
    engine::PlayerPrefs::Close();

    if (!options.roundsCsvPath.empty()) {
        std::ofstream csv(options.roundsCsvPath, std::ios::binary | std::ios::trunc);
        csv << stats.RoundsCsv();
        if (!csv) {
            err << "finfeast: cannot write " << options.roundsCsvPath << '\n';
            exitCode = 1;
        }
    }
    if (options.report) out << stats.ToJson() << '\n';
    if (statsOut) *statsOut = std::move(stats);
    return exitCode;
}

} // namespace app
