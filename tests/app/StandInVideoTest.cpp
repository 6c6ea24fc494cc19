// The window's stand-in video, in a real window (SDL's off-screen video driver, so no display
// is needed): a shop video that runs out grants its product; one closed early grants nothing;
// the game stays frozen under it and comes back as it was.
#include <gtest/gtest.h>

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/WindowFrontend.h"
#include "content/AudioData.h"
#include "content/RoundData.h"
#include "content/SceneBuilder.h"
#include "content/SettingsData.h"
#include "engine/backends/sdl/StandInAd.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/ads/ADManager.h"
#include "game/ads/IAPManager.h"
#include "game/ads/ShopScreen.h"
#include "game/ui/PolicyPanel.h"
#include "game/ui/PopupWindowUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/economy/Inventory.h"

namespace {

using C = game::Inventory::CurrencyTypes;

int Coins() {
    return game::Inventory::Currencies.Get(C::Coins);
}

// Presses and releases the left mouse button at a screen point (origin bottom left).
void Click(engine::Vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(static_cast<float>(engine::Screen::height()) - p.y);
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
}

// Under the sanitizers, the off-screen window's GL driver (Mesa, loaded by SDL and unloaded
// again at quit) leaves allocations no suppression can name, as its module is gone by the leak
// check: what this test allocates is left out of the check (as the frontend test does for its
// window runs).
struct IgnoreWindowDriverLeaks {
#if defined(__SANITIZE_ADDRESS__)
    IgnoreWindowDriverLeaks() {
        __lsan_disable();
    }
    ~IgnoreWindowDriverLeaks() {
        __lsan_enable();
    }
#endif
};

TEST(StandInVideo, RunsOutToGrantAndClosedEarlyGrantsNothing) {
    [[maybe_unused]] const IgnoreWindowDriverLeaks ignoreDriverLeaks;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    std::string error;
    auto settings = content::LoadSettings(error);
    ASSERT_TRUE(settings) << error;
    auto audio = content::LoadAudio(error);
    ASSERT_TRUE(audio) << error;
    auto round = content::LoadRound(*settings, error);
    ASSERT_TRUE(round) << error;
    auto ui = content::LoadInterface(error, &round->art);
    ASSERT_TRUE(ui) << error;

    app::WindowFrontend frontend;
    app::Options options;
    options.mute = true;
    if (!frontend.OpenWindow(options, error)) GTEST_SKIP() << "no window could be made: " << error;
    engine::PlayerPrefs::Close();
    {
        engine::Scene scene;
        engine::DesktopHost::Options desk;
        desk.standIn = true;
        desk.standInSeconds = 1.0f;
        auto& host = engine::Host::Install<engine::DesktopHost>(desk);
        content::RegisterAudio(*audio);
        ASSERT_TRUE(content::BuildScene(scene, *settings, error, round.get(), &*ui)) << error;
        app::FrameParts parts{.scene = scene, .device = &frontend};
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                float dt = app::kFixedFrameTime;
                ASSERT_TRUE(app::RunFrame(parts, dt));
            }
        };
        frames(40);
        const game::GameStates before = game::GameController::currentState();
        const int coins = Coins();

        int paid = 0, failed = 0;
        game::IAPManager::BuyProduct(
            "kelpo2_coinpack1", [&](const std::string&) { ++paid; },
            [&](const std::string&) { ++failed; });
        frames(2);
        ASSERT_TRUE(host.IsStandInShowing());
        EXPECT_TRUE(frontend.HoldsGame());
        const int frozenAt = engine::Time::frameCount();
        frames(10);
        EXPECT_EQ(engine::Time::frameCount(), frozenAt); // nothing under it moves
        ASSERT_TRUE(frontend.SaveScreenshot(testing::TempDir() + "stand_in_video.png", error))
            << error;
        // It runs on real seconds, however many frames that takes.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (frontend.HoldsGame() && std::chrono::steady_clock::now() < giveUp)
            frames(1);
        EXPECT_FALSE(host.IsStandInShowing());
        frames(2);
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(Coins(), coins + game::IAPManager::GetProductQuantity("kelpo2_coinpack1"));
        EXPECT_GT(game::IAPManager::GetProductQuantity("kelpo2_coinpack1"), 0);
        EXPECT_EQ(game::GameController::currentState(), before);
        EXPECT_GT(engine::Time::frameCount(), frozenAt);

        // The second one is closed early.
        const int coinsAfter = Coins();
        game::IAPManager::BuyProduct(
            "kelpo2_coinpack1", [&](const std::string&) { ++paid; },
            [&](const std::string&) { ++failed; });
        frames(2);
        ASSERT_TRUE(frontend.HoldsGame());
        const engine::Rect close =
            engine::StandInAd::CloseButton(engine::Screen::width(), engine::Screen::height());
        Click(close.center());
        frames(3);
        EXPECT_FALSE(frontend.HoldsGame());
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(Coins(), coinsAfter);
        EXPECT_EQ(game::GameController::currentState(), before);
        ASSERT_TRUE(frontend.SaveScreenshot(testing::TempDir() + "stand_in_closed.png", error))
            << error;

        // The shop's page of video offers, for a look.
        engine::PlayerPrefs::SetInt("Yes", 1);
        if (auto* policy = game::PolicyPanel::Instance()) policy->Yes();
        if (auto* window = game::PopupWindowUI::instance())
            for (int i = 0; i < 5 && window->IsShowing(); ++i) {
                window->PopupConfirmed();
                frames(30);
            }
        engine::GameObject* shopTab = scene.Find("ShopButton");
        ASSERT_NE(shopTab, nullptr);
        shopTab->GetComponent<engine::Button>()->Press();
        frames(120);
        ASSERT_TRUE(frontend.SaveScreenshot(testing::TempDir() + "shop.png", error)) << error;
        std::vector<game::ShopScreen*> shops;
        scene.FindObjectsOfType(shops, true);
        ASSERT_EQ(shops.size(), 1u);
        shops[0]->OpenVideoShop();
        frames(30);
        EXPECT_TRUE(shops[0]->IsVideoShopOpen());
        ASSERT_TRUE(frontend.SaveScreenshot(testing::TempDir() + "shop_videos.png", error))
            << error;
        // A banner only leaves a strip for a moment: the game goes on under it.
        game::ADManager::Instance()->ShowBanner(true);
        frames(2);
        EXPECT_TRUE(host.IsNoticeShowing());
        EXPECT_FALSE(frontend.HoldsGame());
        ASSERT_TRUE(frontend.SaveScreenshot(testing::TempDir() + "banner.png", error)) << error;
        scene.SendApplicationQuit();
    }
    frontend.Close();
    engine::PlayerPrefs::Close();
}

} // namespace
