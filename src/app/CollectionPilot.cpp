#include "app/CollectionPilot.h"

#include <algorithm>

#include "app/PilotButtons.h"
#include "content/ScreensBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterSelect.h"
#include "game/characters/HatchingUI.h"
#include "game/characters/IFishTank.h"
#include "game/characters/UIEggScreen.h"
#include "game/economy/Inventory.h"
#include "game/ui/PanelManager.h"
#include "game/ui/ScreenScroller.h"

namespace app {

namespace {

using content::ScreensBuilder;
using game::PanelID;
using C = game::Inventory::CurrencyTypes;

bool Enabled(PanelID id) {
    game::PanelManager* panels = game::PanelManager::Instance();
    return panels && panels->IsScreenEnabled(id);
}

PanelID StripPanel() {
    game::ScreenScroller* s = game::ScreenScroller::Instance();
    return s ? s->GetCurrentPanel() : PanelID::MainMenu;
}

bool EggClaimable() {
    game::IFishTank* tank = game::IFishTank::instance();
    game::CharacterArtLoader* roster = game::CharacterArtLoader::instance();
    if (!tank || !roster || !tank->HasEmptyPodium()) return false;
    using R = game::Egg::Rarity;
    const bool left = roster->GetRarityHasRemainingCharacter(R::Common) ||
                      roster->GetRarityHasRemainingCharacter(R::Rare) ||
                      roster->GetRarityHasRemainingCharacter(R::Epic);
    return left && game::Inventory::Currencies.Get(C::EggEXP) >=
                       game::Inventory::Currencies.Get(C::EggEXP_Max);
}

bool EggReady() {
    game::HatchingUI* hatch = game::HatchingUI::instance();
    return hatch && hatch->IsEggReadyToHatch();
}

// The fish the select screen's Feed button feeds can take a feed now: it has evolutions left
// and the food holds its next feed (a trip to the screen for a feed it cannot pay would only
// turn back). That is the tank fish of the character the list is centred on, which the screen
// keeps where the player left it; after "use now" it is not the selected character.
bool FeedAffordable() {
    game::IFishTank* tank = game::IFishTank::instance();
    game::CharacterSelect* screen = game::CharacterSelect::instance();
    const game::CharacterLoaderScriptable* c = screen ? screen->CentredCharacter() : nullptr;
    game::ITankFish* fish = tank && c ? tank->GetTankFish(c->name) : nullptr;
    if (!fish || fish->TankLevel() >= 3) return false;
    return game::Inventory::Currencies.Get(C::FishFood) >=
           std::max(1, screen->FeedAmountFor(*fish));
}

} // namespace

bool CollectionPilot::FeedPending() {
    return FeedAffordable();
}

engine::Button* CollectionPilot::Target() {
    // An evolution's overlay covers the screen until it is dismissed.
    if (engine::Button* b = Shown(ScreensBuilder::ButtonFor("LevelUpOverlayComplete"))) return b;
    // The unlock screen: use every second new character at once, claim the others.
    if (Enabled(PanelID::UnlockFish)) {
        if (!m_onUnlock) {
            m_onUnlock = true;
            ++m_unlocksSeen;
        }
        return Shown(ScreensBuilder::ButtonFor(m_unlocksSeen % 2 == 0 ? "UseCharacterNow"
                                                                      : "ClaimCharacter"));
    }
    m_onUnlock = false;
    if (Enabled(PanelID::HatchScreen)) {
        if (engine::Button* b = Shown(ScreensBuilder::ButtonFor("HatchButtonAction"))) return b;
        return Shown(ScreensBuilder::ButtonFor("Hide:HatchScreen"));
    }
    switch (StripPanel()) {
    case PanelID::Egg: {
        game::UIEggScreen* eggs = game::UIEggScreen::instance();
        if (eggs && eggs->IsClaimOffered())
            if (engine::Button* b = Shown(ScreensBuilder::ButtonFor("UnlockNewEgg"))) return b;
        if (EggReady())
            if (engine::Button* b = Shown(ScreensBuilder::ButtonFor("OpenHatchUI"))) return b;
        return NavButton(PanelID::MainMenu);
    }
    case PanelID::CharacterSelect: {
        engine::Button* feed = Shown(ScreensBuilder::ButtonFor("Feed"));
        if (feed && feed->interactable && FeedAffordable()) return feed;
        m_feedVisitDone = true;
        return NavButton(PanelID::MainMenu);
    }
    case PanelID::MainMenu:
        if (EggClaimable() || EggReady()) return NavButton(PanelID::Egg);
        if (!m_feedVisitDone && FeedAffordable()) return NavButton(PanelID::CharacterSelect);
        return nullptr;
    default:
        // Another screen is someone else's errand (the tank's pilot, say): leave it be.
        return nullptr;
    }
}

} // namespace app
