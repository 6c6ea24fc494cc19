#pragma once
// The character select screen: every roster character in a snapping list, which are
// unlocked and which one is selected, selecting, the video unlock, and for a character that
// lives in the fish tank its feeding and evolution. It also owns the unlocked-character list
// that the rest of the game asks through the static operations.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include "game/characters/CharacterLoaderScriptable.h"
#include "game/economy/Inventory.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Material;
class Slider;
class Text;
} // namespace engine

namespace game {

class ITankFish;
class ScrollSnap;
class ShrinkScrollEdgeItems;

class CharacterSelect : public engine::Component, public engine::SceneSingleton<CharacterSelect> {
public:
    // ---- the unlocked-character list (one per scene, loaded by the roster) ----
    static void LoadUnlockedCharacters();
    static void SaveUnlockedCharacters();
    static void AddUnlockedCharacter(const std::string& charName, Egg::Rarity characterRarity);
    static CharacterLockState IsCharacterUnlocked(std::string_view charName);
    static std::vector<CharacterLoaderScriptable*> GetUnlockedCharacters();
    static int UnlockedCharacterCount();
    static const std::vector<std::string>& UnlockedNames();
    // The stored form: every name followed by ";".
    static std::string StoredForm(const std::vector<std::string>& names);
    // Reads the stored form: non-empty pieces, first occurrence kept. A text that is not a
    // list (control characters, over the size bound) gives the empty list and a warning.
    static std::vector<std::string> ParseStoredForm(std::string_view text);
    // Stores "selectedCharacter" (without a select screen to update).
    static void StoreSelection(const std::string& charName);

    // ---- designer fields ----
    engine::Ref<engine::GameObject> contentParent;
    // The entry template: an entry with a child "FishParent" where the visual goes.
    engine::TemplatePtr fishScrollItem;
    float entryWidth = 400; // canvas units of one entry (the snapping interval)
    float charScale = 1;
    float levelUpCharScale = 1;
    engine::Ref<ScrollSnap> scrollSnapScript;
    engine::Ref<ShrinkScrollEdgeItems> scrollShrink;
    engine::Ref<engine::GameObject> characterLevelUpContainer;
    engine::Ref<engine::Text> nameField, subNameField;
    std::array<engine::Color, 4> rarityColours{engine::Color::white, engine::Color::white,
                                               engine::Color::white, engine::Color::white};
    engine::Ref<engine::GameObject> tickTrans;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::GameObject> selectedButton;
    engine::Ref<engine::GameObject> cashButton; // the disabled "Locked" button
    engine::Ref<engine::Text> cashButtonText;
    engine::Ref<engine::Button> adPurchaseButton;
    engine::Ref<engine::Text> adPurchaseText;
    std::shared_ptr<engine::Material> lockedMat, unlockedMat;
    engine::Ref<engine::Button> feedButton;
    engine::Ref<engine::CanvasGroup> feedButtonCanvasGroup;
    engine::Ref<engine::Text> feedAmountText;
    int feedAmountPerFeed = 10;
    float disabledFeedButtonAlpha = 0.4f;
    Inventory::CurrencyTypes currencyType = Inventory::CurrencyTypes::FishFood;
    engine::Ref<engine::Text> numLevelText;
    engine::Ref<engine::GameObject> maxLevelLabel;
    std::vector<engine::Ref<engine::Animator>> abilityAnimators; // speed, health, egg xp
    std::vector<engine::Ref<engine::GameObject>> abilityFilled;  // shown with "Filled"
    engine::Ref<engine::Image> levelUpAbilityIcon;
    engine::Ref<engine::Text> levelUpAbilityTitle;
    engine::Ref<engine::GameObject> fishLevelUpOverlay;
    engine::Ref<engine::Slider> foodFillBar;
    std::function<std::shared_ptr<const engine::Sprite>(const std::string&)> spriteLookup;

    // ---- run-time state ----
    int currentCharacterID = 0;
    CharacterLoaderScriptable* currentCharArt = nullptr; // valid while the roster lives
    std::string currentUpgradeableFish;                  // tank fish's character, "" for none
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> characterMap;
    std::vector<engine::Ref<engine::GameObject>> fishScrollItems;
    int feedAmount = 0;
    float currentLevelFillValue = 0, targetFillValue = 0;
    engine::Ref<engine::GameObject> levelUpCharacter;

    // Counters for the run report.
    static int FeedCount();
    static int EvolutionCount();

    CharacterSelect();

    void PopulateCharacterSelections();
    void Open();
    void UpdateCurrentCharacter(int charID);
    void SelectCharacter();
    void SelectCharacter(const std::string& charName);
    void PurchaseCharacterAds();
    void Feed();
    void CheckForInsufficientFood();
    void JumpToShop();
    void ShowAbilityInfo(int abilityID);
    void LevelUpOverlayComplete();
    // The tank fish of the current character, nullptr without one (for this call only).
    ITankFish* CurrentFish() const;
    // The character the list is centred on, whose tank fish Feed feeds; before the screen has
    // first opened, the one it will centre on then (the selected one). Null without a roster.
    const CharacterLoaderScriptable* CentredCharacter() const;
    // Sets the lock material of a character's entry.
    void SetEntryMaterial(const std::string& charName, bool unlocked);
    // The food cost of the fish's next evolution (unrounded).
    static float EvolutionCost(int tankLevel, int fishTankLevel);
    // The same for the fish in the tank as it is now.
    static float EvolutionCost(const ITankFish& fish);
    // Food the next feed of the fish spends: a feed's worth, or what is left of its bar.
    int FeedAmountFor(const ITankFish& fish) const;
    // "LEVEL n" before translation: level / 3 + 1, "LEVEL 1" without a fish.
    static std::string LevelText(const ITankFish* fish);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CurrencyChanged(Inventory::CurrencyTypes type, int32_t newAmount, int32_t oldAmount);
    void UpdateCharacterSelectButton();
    void UpdateAbilityIndicators();
    void ShowLevelUpOverlay(int tankLevelBefore);
    void MoveTickTo(int index);
    engine::GameObject* MakeVisual(const CharacterLoaderScriptable& c, engine::GameObject& parent,
                                   float scale);
    bool laidOut = false;
    engine::Event<Inventory::CurrencyTypes, int32_t, int32_t>::Handle m_foodSub = 0;
};

} // namespace game
