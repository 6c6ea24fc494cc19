#pragma once
// The idle fish tank: its level, the eggs hatching on its podiums, one swimming fish per
// unlocked character, the camera that looks at it from the viewpoint of each between-round
// screen, and the ad crab. It is the backdrop of every menu and is hidden during rounds.
//
// Stored as "fishTankSave": the decimal tank level, ";", then each egg's record and ";".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Template.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "game/ads/IShopGrants.h"
#include "game/characters/Egg.h"
#include "game/characters/IFishTank.h"
#include "game/input/ITankCamera.h"
#include "game/tank/CameraLocator.h"
#include "game/ui/IFishTankScreens.h"
#include "game/ui/PanelID.h"

namespace engine {
class BoxCollider2D;
class Camera;
class GameObject;
} // namespace engine

namespace game {

class FishTankSwimmingFish;
class TankStage;
struct TankFishCharacter;

// "fishTankSave" read back: what could be read, with what could not reported in `warnings`.
struct TankRecord {
    int tankLevel = 0;
    std::vector<Egg> eggs;
    std::vector<std::string> warnings;

    std::string Serialize(); // the stored text
    static TankRecord Parse(std::string_view text);
};

class FishTank : public engine::Component,
                 public engine::SceneSingleton<FishTank>,
                 public IFishTank,
                 public ITankCamera,
                 public IFishTankScreens,
                 public IShopTank {
public:
    using engine::SceneSingleton<FishTank>::instance;

    // ---- designer fields ----
    int tankLevel = 0;
    std::vector<engine::Ref<TankStage>> tankLevels;
    std::vector<engine::Ref<TankStage>> tankSkins;
    std::vector<engine::TemplatePtr> eggTemplates; // one per rarity, in Egg::Rarity order
    engine::Rect swimmingRect{-4, -2, 8, 4};
    float minFishScale = 1;
    float maxFishScale = 10;
    engine::Ref<engine::GameObject> fishContainer;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> cameraTrans;
    engine::Ref<engine::GameObject> cameraLocatorContainer;
    int preFTUECoins = 0;
    engine::Ref<engine::GameObject> adCrab;
    engine::Ref<engine::BoxCollider2D> adCrabCollider;
    int coinsFromAdCrab = 0;
    // The viewpoint of each screen: the camera glides there when that screen becomes the
    // strip's current one, or, for a screen outside the strip (the settings), while it is up.
    std::vector<std::pair<PanelID, CameraPositions>> screenViews;
    // The tank's look behind its stages (water, sand, plants), shown and hidden with it.
    engine::Ref<engine::GameObject> backdrop;

    // ---- run-time state ----
    std::vector<Egg> activeHatchingEggs;
    std::vector<std::string> loadedFish;
    std::vector<engine::Ref<FishTankSwimmingFish>> tankFishList;
    std::vector<engine::Ref<CameraLocator>> cameraLocators;
    engine::Vec3 cameraPos{0, 0, 0};
    engine::Vec3 cameraTargetPos{0, 0, 0};
    CameraPositions currentCameraPosID = CameraPositions::MainMenu;
    bool initialized = false;
    bool adCrabUsed = false;
    bool shown = false;
    int followedPanel = -1; // the strip's current screen the camera last followed

    static constexpr std::string_view kMegaTinPurchased = "MegaTinPurchased";

    // Characters the tank spawns fish for, in order; the roster's unlocked list unless a
    // test or the scene sets its own.
    std::function<std::vector<TankFishCharacter>()> unlockedCharacters;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
    int ExecutionOrder() const override { return 50; }

    void Init();
    void LoadTank();
    void SaveTank() override;
    void Toggle(bool status) override;
    TankStage* GetCurrentTankStage() const;
    void SpawnAllUnlockedFish() override;
    int GetTankLevel() override { return tankLevel; }
    void LevelUp();
    // Also what the shop calls right after the mega tin / mega chest grant.
    void UpdateMaxFishFood() override;
    void UpdateActiveChest() override;
    int GetAvailableCoins(bool _collect);
    void CollectCoins();
    int GetCoinsPerMinute() const;
    bool IsChestFull() override;
    int GetEggCount() override;
    Egg* GetEgg(int eggID) override;
    Egg* GetEggByID(int eggID) override;
    bool HasEmptyPodium() override;
    void AddNewEgg(std::function<void()> callback) override;
    void RemoveEgg(Egg& egg) override;
    FishTankSwimmingFish* GetTankFish(int id);
    ITankFish* GetTankFish(const std::string& characterName) override;
    void SetFishtankCamera(CameraPositions p);
    void SetFishtankCamera(int cameraPosition) override {
        SetFishtankCamera(static_cast<CameraPositions>(cameraPosition));
    }
    void CollectAdCrab();
    void ShowAdCrabAd();
    void GiveAdCrabCoins();
    bool IsAdCrabBlockingInput() override { return adCrabUsed; }
    // FishTankUI::RefreshUI when the tank screen exists.
    void RefreshTankUI() override;

    // The smallest id no egg in `eggs` uses.
    static int NextEggID(const std::vector<Egg>& eggs);
    // The fish-food capacity at a tank level.
    static int FishFoodCapacity(int level, bool megaTin);

    // ITankCamera, IFishTankScreens.
    engine::Camera* TankCamera() override;
    bool IsScreenPointOnAdCrab(engine::Vec2 screenPoint) override;
    void CancelTankSkinPreview() override;

    // One frame of the camera's glide toward its marker.
    void GlideCamera(float dt);
    // Moves the camera to the viewpoint of the screen on show when that changed.
    void FollowScreenStrip();

private:
    void CollectLocators();
    void ShowOnlyStage(TankStage* stage, bool on);
    std::vector<TankFishCharacter> UnlockedCharacters() const;
};

} // namespace game
