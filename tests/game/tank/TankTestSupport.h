#pragma once
// Shared fixture of the tank tests: a scene with the tuning record, a scripted clock and a
// fish tank of hand-made stages (each with podiums and a chest) and skins, whose fish are a
// few test characters. Everything between Begin and End counts as designer data; tests set
// the store before End to play a stored game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/Inventory.h"
#include "game/economy/SaveHandler.h"
#include "game/tank/CameraLocator.h"
#include "game/tank/FishPodium.h"
#include "game/tank/FishTank.h"
#include "game/tank/FishTankSwimmingFish.h"
#include "game/tank/TankStage.h"
#include "game/tank/TreasureChest.h"
#include "game/ui/PopupMessageBase.h"

namespace tank_test {

// A popup window that only records what is asked of it.
class RecordingPopups : public game::PopupMessageBase {
public:
    std::vector<PopupInfo> requests;
    void Awake() override { SetWindow(this); }
    void OnDestroy() override { SetWindow(nullptr); }
    void PopupOrQueue(PopupInfo info) override { requests.push_back(std::move(info)); }
};

inline engine::TemplatePtr EggModel(int rarity) {
    auto controller = engine::AnimatorController::Builder()
                          .State(game::FishPodium::kEggOff, nullptr)
                          .State(game::FishPodium::kEggIdle, nullptr)
                          .State(game::FishPodium::kEggUnlock, nullptr)
                          .DefaultState(game::FishPodium::kEggOff)
                          .Build();
    return engine::MakeTemplate("Egg" + std::to_string(rarity),
                                [controller](engine::GameObject& root) {
                                    root.AddComponent<engine::Animator>()->controller = controller;
                                });
}

inline engine::TemplatePtr EmptyModel(const std::string& name) {
    return engine::MakeTemplate(name, [](engine::GameObject&) {});
}

class TankSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::PlayerPrefs::Close();
        game::SaveHandler::DeleteAll();
        game::Inventory::Currencies.Reset();
        host = &engine::Host::Install<engine::ScriptedHost>();
        host->SetNow(engine::DateTime(2026, 3, 1, 12, 0, 0));
        engine::Audio::RegisterCategory("SFX", 1);
        engine::Audio::RegisterItem({"UI_CoinCollect", "SFX", 1, false, 1});
        engine::Audio::RegisterItem({"UI_Upgrade", "SFX", 1, false, 1});
        settings = std::make_shared<game::GlobalSettings>();
        settings->fishCoinsPerMinuteLevel1 = 1;
        settings->fishCoinsPerMinuteLevel2 = 3;
        settings->fishCoinsPerMinuteLevel3 = 5;
        settings->fishCoinsPerMinuteLevel4 = 8;
        settings->maxFishFoodFromTankOne = 50;
        settings->maxFishFoodFromTankTwo = 80;
        settings->maxFishFoodFromIAP = 20;
        settings->maxCoinsBeforeUpgrade = 1000;
        settings->maxCoinsAfterUpgrade = 2000;
        settings->maxCoinsBonusFromIAP = 500;
        settings->tankUpgradeCosts = {100, 200, 300, 400};
        settings->presetUnlockRarities = {game::EggRarity::Rare, game::EggRarity::Epic};
        settings->unlockTimers.eggMinutes = {10, 20, 30, 40};
        characters = {Character("Red", 9)};
    }
    void TearDown() override { engine::Host::Install<engine::ScriptedHost>(); }

    static game::TankFishCharacter Character(const std::string& name, int levels) {
        game::TankFishCharacter c;
        c.name = name;
        for (int i = 0; i < levels; ++i)
            c.artLevels.push_back(EmptyModel(name + "/" + std::to_string(i + 1)));
        return c;
    }

    // A stage with `podiums` podiums and a chest, inactive until the tank shows it.
    game::TankStage* MakeStage(const std::string& name, int podiums, bool skin) {
        engine::GameObject* go = sc->CreateGameObject(name, tankObj);
        auto* stage = go->AddComponent<game::TankStage>();
        stage->isTankSkin = skin;
        for (int i = 0; i < podiums; ++i) {
            engine::GameObject* p = sc->CreateGameObject("Podium" + std::to_string(i), go);
            stage->podiums.push_back(p->AddComponent<game::FishPodium>());
        }
        engine::GameObject* c = sc->CreateGameObject("Chest", go);
        stage->treasureChest = c->AddComponent<game::TreasureChest>();
        stage->treasureChest->regularCollectPFX = EmptyModel("burstBelow");
        stage->treasureChest->regularCollectFullPFX = EmptyModel("burstFull");
        stage->treasureChest->megaChestCollectFullPFX = EmptyModel("burstMegaFull");
        go->SetActive(false);
        return stage;
    }

    // The managers, the popup recorder and a tank with `levelPodiums[i]` podiums at level i
    // and skins of `skinPodiums` podiums; call End() after setting the store.
    void Begin(std::vector<int> levelPodiums = {1, 2, 3, 3},
               std::vector<int> skinPodiums = {3, 2}) {
        sc->BeginLoad();
        engine::GameObject* managers = sc->CreateGameObject("GameManagers");
        managers->AddComponent<game::SettingsContainer>()->settings = settings;
        popups = managers->AddComponent<RecordingPopups>();
        tankObj = sc->CreateGameObject("FishTank");
        tankObj->transform().SetPosition({100, 0, 0});
        tank = tankObj->AddComponent<game::FishTank>();
        tank->swimmingRect = engine::Rect(0, 0, 8, 4);
        tank->preFTUECoins = 0;
        tank->coinsFromAdCrab = 75;
        for (int r = 0; r < 4; ++r)
            tank->eggTemplates.push_back(EggModel(r));
        for (size_t i = 0; i < levelPodiums.size(); ++i)
            tank->tankLevels.push_back(
                MakeStage("Level" + std::to_string(i), levelPodiums[i], false));
        for (size_t i = 0; i < skinPodiums.size(); ++i)
            tank->tankSkins.push_back(MakeStage("Skin" + std::to_string(i), skinPodiums[i], true));
        tank->fishContainer = sc->CreateGameObject("Fish", tankObj);
        engine::GameObject* camObj = sc->CreateGameObject("TankCamera", tankObj);
        auto* cam = camObj->AddComponent<engine::Camera>();
        cam->orthographic = true;
        tank->cam = cam;
        tank->cameraTrans = camObj;
        engine::GameObject* markers = sc->CreateGameObject("Markers", tankObj);
        tank->cameraLocatorContainer = markers;
        for (int i = 0; i < game::kCameraPositionCount; ++i) {
            engine::GameObject* m = sc->CreateGameObject("Marker" + std::to_string(i), markers);
            m->transform().SetPosition(
                {100.0f + 10.0f * static_cast<float>(i), 5.0f * static_cast<float>(i), -10});
            auto* l = m->AddComponent<game::CameraLocator>();
            l->positionID = static_cast<game::CameraPositions>(i);
            l->orthoSize = 3.0f + static_cast<float>(i);
        }
        tank->unlockedCharacters = [this] { return characters; };
    }
    // Loads the scene and runs the first frame; the main menu then shows the tank.
    void End() {
        sc->EndLoad();
        Frame();
        tank->Toggle(true);
    }
    void Build() {
        Begin();
        End();
    }
    void Frame() { sc->Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    game::FishTankSwimmingFish* Fish(int i) { return tank->GetTankFish(i); }
    game::TreasureChest* Chest() { return tank->GetCurrentTankStage()->treasureChest.get(); }
    int Coins() { return game::Inventory::Currencies.Get(game::Inventory::CurrencyTypes::Coins); }
    void SetCoins(int c) {
        game::Inventory::Currencies.Set(game::Inventory::CurrencyTypes::Coins, c);
    }
    // Marks the tutorial's coin collection as shown, so its extra coins stay out of the sums.
    static void SkipCollectTutorial() {
        game::SaveHandler::SetInt("FTUE_Finished_FTUE_Tank_CollectCoins", 1);
    }

    engine::ScriptedHost* host = nullptr;
    std::shared_ptr<game::GlobalSettings> settings;
    std::vector<game::TankFishCharacter> characters;
    std::unique_ptr<engine::Scene> sc = std::make_unique<engine::Scene>();
    // A new empty scene (the old one and everything in it gone), for tables of stored games.
    void NewScene() {
        sc.reset();
        sc = std::make_unique<engine::Scene>();
    }
    engine::GameObject* tankObj = nullptr;
    game::FishTank* tank = nullptr;
    RecordingPopups* popups = nullptr;
};

} // namespace tank_test
