/*
 * Fills the tank screen's labels, buttons and skin list from the tank, the currencies and the
 * stored skin keys, and turns named button actions into calls on them. The constructor registers
 * the action names; RefreshUI redraws from the current tank level and also sets costToUpgrade, the
 * price PurchaseUpgrade later charges, so a refresh has to come before a purchase. Skin ownership
 * and the equipped skin live in PlayerPrefs and are only copied into the buttons, while the
 * previewed skin is scene data reached through skinBeingPreviewed().
 */
#include "game/tank/FishTankUI.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/Inventory.h"
#include "game/economy/SaveKeys.h"
#include "game/localisation/LocManager.h"
#include "game/localisation/UILocTextLabel.h"
#include "game/tank/FishTank.h"
#include "game/tank/TankSkinPreview.h"
#include "game/ui/PanelManager.h"

namespace game {

namespace {

// Without a LocManager the English text itself is shown, so a label is never left blank for lack
// of a translation.
std::string Localised(const std::string& english) {
    if (LocManager* loc = LocManager::Instance())
        return loc->Get(LocManager::Categories::Menu, english);
    return english;
}

// A label that resolves to null is skipped, here and in the helpers below, so callers can pass
// optional designer fields unchecked.
void SetText(const engine::Ref<engine::Text>& t, std::string s) {
    if (engine::Text* text = t.get()) text->text = std::move(s);
}

// A phrase: through the label's own translation when it has one, so a change of language
// keeps it.
void SetPhrase(const engine::Ref<engine::Text>& t, const std::string& english) {
    engine::Text* text = t.get();
    if (!text) return;
    if (auto* label = text->gameObject().GetComponent<UILocTextLabel>())
        label->SetNewText(english);
    else
        text->text = Localised(english);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void Play(const engine::Ref<engine::Animator>& a, const char* state) {
    if (engine::Animator* anim = a.get()) anim->Play(state);
}

} // namespace

int& FishTankUI::skinBeingPreviewed() {
    return TankSkinPreview::skinBeingPreviewed();
}

FishTankUI::FishTankUI() {
    RegisterInvokable("PurchaseUpgrade", [this] { PurchaseUpgrade(); });
    RegisterInvokable("DisableLevelUpOverlay", [this] { DisableLevelUpOverlay(); });
    RegisterInvokable("CancelPreview", [this] { CancelPreview(); });
    RegisterInvokable("ToggleSkin", [this] { ToggleSkin(); });
    RegisterInvokable("TurnOffFishTank", [this] { TurnOffFishTank(); });
    RegisterInvokable("OpenHatchUI", [this] { OpenHatchUI(); });
    RegisterInvokable("CollectChest", [this] { CollectChest(); });
    // The names are fixed before the length of tankSkinButtons is considered, so some may have no
    // button behind them. With three skins, "PreviewSkin5" still exists but stops at the range
    // check in PreviewSkin. Each action captures its own copy of i.
    for (int i = 0; i < kMaxSkinActions; ++i) {
        RegisterInvokable("PreviewSkin" + std::to_string(i), [this, i] { PreviewSkin(i); });
        RegisterInvokable("ToggleSkin" + std::to_string(i), [this, i] { ToggleSkin(i); });
    }
}

void FishTankUI::CollectChest() {
    if (FishTank* tank = FishTank::instance()) tank->CollectCoins();
}

void FishTankUI::Awake() {
    ClaimInstance();
}

void FishTankUI::Start() {
    RefreshUI();
}

void FishTankUI::OnEnable() {
    // Without a tank the refresh would show level 0 values, so it is left to Start, which
    // refreshes in either case.
    if (FishTank::instance()) RefreshUI();
}

void FishTankUI::Init() {
    if (engine::Button* b = unlockButton.get())
        b->interactable = Inventory::Currencies.Get(Inventory::CurrencyTypes::EggEXP) >=
                          Inventory::Currencies.Get(Inventory::CurrencyTypes::EggEXP_Max);
    const FishTank* tank = FishTank::instance();
    const int level = tank ? tank->tankLevel : 0;
    // Level nodes add up rather than replace each other: at tank level 2, nodes 0, 1 and 2 are all
    // on.
    for (size_t i = 0; i < fishtankLevelNodes.size(); ++i)
        Show(fishtankLevelNodes[i], level >= static_cast<int>(i));
}

void FishTankUI::RefreshUI() {
    FishTank* tank = FishTank::instance();
    const int level = tank ? tank->tankLevel : 0;
    // Descriptions replace each other: only the entry equal to the level is on, and a level past
    // the list turns them all off.
    for (size_t i = 0; i < descriptionLevels.size(); ++i)
        Show(descriptionLevels[i], static_cast<int>(i) == level);
    // The number of button labels decides how far the tank can be upgraded from this screen. With
    // three labels, levels 0 to 2 offer the button and level 3 hides it.
    if (level < static_cast<int>(buttonLabelLevels.size())) {
        for (size_t i = 0; i < buttonLabelLevels.size(); ++i)
            Show(buttonLabelLevels[i], static_cast<int>(i) == level);
        if (engine::Button* b = unlockButton.get()) b->gameObject().SetActive(true);
    } else if (engine::Button* b = unlockButton.get()) {
        b->gameObject().SetActive(false);
    }
    const GlobalSettings* g = SettingsContainer::Get();
    // The cost list is indexed by the current level, so entry 0 is the price of leaving level 0.
    // Outside the list, costToUpgrade keeps its previous value.
    if (g && level >= 0 && level < static_cast<int>(g->tankUpgradeCosts.size()))
        costToUpgrade = g->tankUpgradeCosts[static_cast<size_t>(level)];
    SetText(costLabel, std::to_string(costToUpgrade));
    for (size_t i = 0; i < fishtankLevelNodes.size(); ++i)
        Show(fishtankLevelNodes[i], level >= static_cast<int>(i));
    // Levels count from 0 in the tank and from 1 on screen. The number is part of the phrase
    // looked up for translation, so tank level 2 asks for "LEVEL 3".
    SetPhrase(tankLevelText, "LEVEL " + std::to_string(level + 1));
    if (tank) {
        tank->UpdateActiveChest();
        SetText(coinPerMinText, std::to_string(tank->GetCoinsPerMinute()));
        const std::string fish = std::to_string(tank->tankFishList.size());
        // A positive characterCount set by the designer wins over the roster. If neither gives a
        // total, the fish are shown alone: "4" instead of "4/12".
        int total = characterCount;
        if (total <= 0)
            if (CharacterArtLoader* roster = CharacterArtLoader::instance())
                total = roster->Count();
        SetText(fishCountText, total > 0 ? fish + "/" + std::to_string(total) : fish);
    }
    for (size_t i = 0; i < tankSkinButtons.size(); ++i)
        tankSkinButtons[i].UpdateButtonStatus(static_cast<int>(i));
}

void FishTankUI::PurchaseUpgrade() {
    // The upgrade happens only if the coins could be taken; otherwise the tank, the panels and the
    // overlay stay as they are.
    if (!Inventory::Currencies.Subtract(Inventory::CurrencyTypes::Coins, costToUpgrade, true))
        return;
    if (FishTank* tank = FishTank::instance()) tank->LevelUp();
    // These two screens stay off while the level-up overlay is up; DisableLevelUpOverlay turns
    // them back on, so the two methods must stay in step.
    if (PanelManager* p = PanelManager::Instance()) {
        p->DisableScreen(PanelID::MainNav);
        p->DisableScreen(PanelID::Currency);
    }
    Show(fishtankLevelUpOverlay, true);
    engine::Audio::Play("UI_Upgrade");
    // The labels follow the new level now rather than at the next visit.
    RefreshUI();
}

void FishTankUI::DisableLevelUpOverlay() {
    if (PanelManager* p = PanelManager::Instance()) {
        p->EnableScreen(PanelID::MainNav);
        p->EnableScreen(PanelID::Currency);
    }
    Show(fishtankLevelUpOverlay, false);
}

void FishTankUI::UpdateChestUI(int currentCoins, int maxCoins) {
    // The count is held between 0 and the capacity, so 1200 coins in a chest of 1000 read
    // "1000/1000". The inner max keeps the upper bound from dropping below 0, which std::clamp
    // requires.
    SetText(treasureChestCoinCount,
            std::to_string(std::clamp(currentCoins, 0, std::max(0, maxCoins))) + "/" +
                std::to_string(maxCoins));
}

void FishTankUI::PreviewSkin(int _index) {
    if (_index < 0 || _index >= static_cast<int>(tankSkinButtons.size())) return;
    // Stored before the Toggle call below, so the new index is already in place when the tank is
    // toggled.
    skinBeingPreviewed() = _index;
    const TankSkinButton& b = tankSkinButtons[static_cast<size_t>(_index)];
    SetPhrase(skinNameText, b.name);
    SetText(skinPriceText, std::to_string(b.cost));
    if (FishTank* tank = FishTank::instance()) tank->Toggle(true);
    Play(upgradePanel, "Off");
    Play(previewPanel, "On");
}

void FishTankUI::CancelPreview() {
    // Nothing on preview means nothing to undo, so the panel animations are not replayed. Press
    // relies on this when a skin is bought without a preview.
    if (skinBeingPreviewed() < 0) return;
    skinBeingPreviewed() = -1;
    if (FishTank* tank = FishTank::instance()) tank->Toggle(true);
    Play(upgradePanel, "On");
    Play(previewPanel, "Off");
}

void FishTankUI::ToggleSkin() {
    // With no skin on preview this passes -1, which the range check of the indexed overload turns
    // away.
    ToggleSkin(skinBeingPreviewed());
}

void FishTankUI::ToggleSkin(int _index) {
    if (_index < 0 || _index >= static_cast<int>(tankSkinButtons.size())) return;
    tankSkinButtons[static_cast<size_t>(_index)].Press(_index);
    // Every button is refreshed, not just the pressed one, because equipping one skin unequips
    // whichever was equipped before.
    UpdateSkinButtons();
}

void FishTankUI::UpdateSkinButtons() {
    for (size_t i = 0; i < tankSkinButtons.size(); ++i)
        tankSkinButtons[i].UpdateButtonStatus(static_cast<int>(i));
}

void FishTankUI::TurnOffFishTank() {
    if (PanelManager* p = PanelManager::Instance()) p->ReturnToScreen(PanelID::MainMenu);
}

void FishTankUI::OpenHatchUI() {
    if (PanelManager* p = PanelManager::Instance())
        p->SwitchToScreen(PanelID::FishTank, PanelID::Egg);
}

void FishTankUI::TankSkinButton::UpdateButtonStatus(int index) {
    // Owning a skin means its key exists, whatever value it holds. The equipped skin is a single
    // stored index, with -1 for none, so two skins can't be equipped at once. An unowned skin
    // shows only the purchase button; an owned one shows the owned button plus either equip or
    // unequip.
    isOwned = engine::PlayerPrefs::HasKey(SaveKeys::OwnedFishTankSkin(index));
    isEquipped = index == engine::PlayerPrefs::GetInt(SaveKeys::ActiveFishTankSkin, -1);
    Show(purchaseButton, !isOwned);
    Show(ownedButton, isOwned);
    Show(equipButton, isOwned && !isEquipped);
    Show(unequipButton, isOwned && isEquipped);
    for (auto& t : nameReferences)
        SetPhrase(t, name);
}

// An owned skin is equipped or unequipped, an unowned one is bought and equipped in one go. With
// skin 2 active, pressing 2 stores -1 and pressing an owned 1 stores 1. If the coins don't
// suffice, nothing changes.
void FishTankUI::TankSkinButton::Press(int index) {
    FishTank* tank = FishTank::instance();
    if (engine::PlayerPrefs::HasKey(SaveKeys::OwnedFishTankSkin(index))) {
        const int active = engine::PlayerPrefs::GetInt(SaveKeys::ActiveFishTankSkin, -1);
        engine::PlayerPrefs::SetInt(SaveKeys::ActiveFishTankSkin, active == index ? -1 : index);
        engine::PlayerPrefs::Save();
        if (tank) tank->Toggle(true);
    } else if (Inventory::Currencies.Subtract(Inventory::CurrencyTypes::Coins, cost, true)) {
        // Ownership and the equipped index are both written before the one Save, so they are
        // stored together.
        engine::PlayerPrefs::SetInt(SaveKeys::OwnedFishTankSkin(index), 1);
        engine::PlayerPrefs::SetInt(SaveKeys::ActiveFishTankSkin, index);
        engine::PlayerPrefs::Save();
        if (tank) tank->Toggle(true);
        // A purchase ends the preview: this clears the previewed index, toggles the tank again and
        // brings the upgrade panel back.
        if (FishTankUI* ui = FishTankUI::instance()) ui->CancelPreview();
    }
}

} // namespace game
