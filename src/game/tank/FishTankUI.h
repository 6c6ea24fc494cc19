#pragma once
// The tank screen: the tank level and its upgrade, the chest and coin-rate labels, the fish
// count, and the tank skins (preview, buy, equip, unequip).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneContext.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class FishTankUI : public engine::Component, public engine::SceneSingleton<FishTankUI> {
public:
    struct TankSkinButton {
        std::string name; // also the translation key
        int cost = 0;
        engine::Ref<engine::GameObject> purchaseButton, ownedButton, equipButton, unequipButton;
        std::vector<engine::Ref<engine::Text>> nameReferences;
        bool isOwned = false;
        bool isEquipped = false;

        void UpdateButtonStatus(int index);
        void Press(int index);
    };

    // ---- designer fields ----
    std::vector<engine::Ref<engine::GameObject>> fishtankLevelNodes;
    std::vector<engine::Ref<engine::GameObject>> descriptionLevels;
    std::vector<engine::Ref<engine::GameObject>> buttonLabelLevels;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Text> costLabel, tankLevelText, coinPerMinText, fishCountText,
        treasureChestCoinCount, skinNameText, skinPriceText;
    engine::Ref<engine::GameObject> fishtankLevelUpOverlay;
    engine::Ref<engine::Animator> upgradePanel, previewPanel;
    std::vector<TankSkinButton> tankSkinButtons;
    // The roster's size, for the fish count ("unlocked/all"); 0 = the scene's roster.
    int characterCount = 0;

    int costToUpgrade = 0;

    static int& skinBeingPreviewed();
    // Skin buttons the screen's actions can name ("PreviewSkin0", "ToggleSkin0", ...).
    static constexpr int kMaxSkinActions = 8;

    FishTankUI();

    void Awake() override;
    void Start() override;
    // The labels follow the tank each time the screen comes in.
    void OnEnable() override;

    void Init();
    void RefreshUI();
    void PurchaseUpgrade();
    void DisableLevelUpOverlay();
    void UpdateChestUI(int currentCoins, int maxCoins);
    void PreviewSkin(int _index);
    void CancelPreview();
    void ToggleSkin();
    void ToggleSkin(int _index);
    void UpdateSkinButtons();
    void TurnOffFishTank();
    void OpenHatchUI();
    // The chest's collection from the screen (the same as a touch on the chest).
    void CollectChest();
};

} // namespace game
