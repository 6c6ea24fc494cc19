/*
 * Sells one random character of the button's rarity for coins. Purchase first asks the roster
 * whether the rarity has a character left, then takes the coins, picks the character, fills and
 * opens the unlock screen, and records the character as unlocked.
 */
#include "game/characters/EggPurchase.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterSelect.h"
#include "game/characters/CharacterUnlock.h"
#include "game/economy/Inventory.h"
#include "game/localisation/LocManager.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupMessageBase.h"

namespace game {

EggPurchase::EggPurchase() {
    RegisterInvokable("Purchase", [this] { Purchase(); });
}

void EggPurchase::Awake() {
    if (engine::Text* t = costText.get()) t->text = std::to_string(coinCost);
}

bool EggPurchase::Purchase() {
    CharacterArtLoader* roster = CharacterArtLoader::instance();
    // Checked before the coins are touched, so a player who owns the whole rarity gets the popup
    // and pays nothing. A scene without a roster ends up here too.
    if (!roster || !roster->GetRarityHasRemainingCharacter(rarityToUnlock)) {
        LocManager* loc = LocManager::Instance();
        auto tr = [loc](const std::string& s) {
            // Without a LocManager the English phrase itself is shown.
            return loc ? loc->Get(LocManager::Categories::Menu, s) : s;
        };
        PopupMessageBase::PopupInfo info;
        info.title = tr("Failed");
        info.message = tr("You already own all of the characters of this rarity");
        info.confirmButtonText = tr("Okay!");
        info.popupId = PopupIDs::SingleOption;
        if (PopupMessageBase* w = PopupMessageBase::Window()) w->PopupOrQueue(std::move(info));
        engine::Audio::Play("UI_Fail");
        return false;
    }
    // Too few coins end the purchase here, without a popup or sound.
    if (!Inventory::Currencies.Subtract(Inventory::CurrencyTypes::Coins, coinCost)) return false;
    Egg::Rarity real = rarityToUnlock;
    const std::optional<std::string> name =
        roster->GetRandomCharacterToUnlock(rarityToUnlock, real);
    if (!name) return false; // cannot happen after the check above
    // The unlock screen gets its character before the panels switch to it.
    if (CharacterUnlock* unlock = CharacterUnlock::instance())
        unlock->PopulateUnlockedCharacter(*name);
    if (PanelManager* panels = PanelManager::Instance()) {
        panels->DisableScreen(PanelID::MainNav);
        panels->SwitchToScreen(PanelID::Shop, PanelID::UnlockFish);
    }
    CharacterSelect::AddUnlockedCharacter(*name, rarityToUnlock);
    engine::Audio::Play("UI_Purchase");
    engine::Audio::Play("UI_EggHatch");
    return true;
}

} // namespace game
