/*
 * Picks one button per call from the live state of the tank, the wallet and the screen strip, with
 * no stored plan. Target answers open overlays and popups first, then walks to the tank, spends or
 * collects there, and walks back. Only the tap count and the done flag last between calls, and
 * RoundStarted clears both.
 */
#include "app/TankPilot.h"

#include <vector>

#include "app/PilotButtons.h"
#include "content/ScreensBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/economy/Inventory.h"
#include "game/tank/FishFoodPurchase.h"
#include "game/tank/FishTank.h"
#include "game/tank/FishTankUI.h"
#include "game/tank/TreasureChest.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupWindowUI.h"
#include "game/ui/ScreenScroller.h"

namespace app {

namespace {

using content::ScreensBuilder;
using game::PanelID;
using C = game::Inventory::CurrencyTypes;

// A chest worth the walk: a quarter full, or full.
constexpr int kWorthQuarters = 4;

// Without a scroller the strip counts as being on the main menu, so a visit with nothing to do
// ends at once.
PanelID StripPanel() {
    game::ScreenScroller* s = game::ScreenScroller::Instance();
    return s ? s->GetCurrentPanel() : PanelID::MainMenu;
}

// While a popup of the tank's is on show: the collect popup's "collect as is" button, or the
// purchase message's button.
engine::Button* PopupButton() {
    auto* window = dynamic_cast<game::PopupWindowUI*>(game::PopupMessageBase::Window());
    if (!window) return nullptr;
    for (auto& ref : window->popups) {
        game::PopupWindowContainer* c = ref.get();
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        // Here cancelButton is a game object, so its Button component has to be fetched; when the
        // object is missing the search goes on to the next popup.
        if (c->popupId == game::PopupIDs::DoubleChestCoins)
            if (engine::GameObject* cancel = c->cancelButton.get())
                return Shown(cancel->GetComponent<engine::Button>());
        if (c->popupId == game::PopupIDs::SingleOption) return Shown(c->confirmButton.get());
    }
    return nullptr;
}

// The pack that fills the most of the tin for the coins held, or null.
game::FishFoodPurchase* BestFoodPack() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    const int room = game::Inventory::Currencies.Get(C::FishFood_Max) -
                     game::Inventory::Currencies.Get(C::FishFood);
    const int coins = game::Inventory::Currencies.Get(C::Coins);
    if (room <= 0) return nullptr;
    // Static so the storage is reused, as one Target call can come here twice.
    static std::vector<game::FishFoodPurchase*> packs;
    packs.clear();
    scene->FindObjectsOfType(packs);
    game::FishFoodPurchase* best = nullptr;
    int bestAmount = 0;
    for (game::FishFoodPurchase* p : packs) {
        // A pack counts for what still fits, and its price is taken for that amount. With room for
        // 30, packs of 20, 50 and 100 count as 20, 30 and 30; if all are affordable the 50 wins,
        // because a tie keeps the earlier find.
        const int n = std::min(room, p->fishFoodToBuy);
        if (n <= bestAmount ||
            game::FishFoodPurchase::PriceFor(p->costInCoins, p->fishFoodToBuy, n) > coins)
            continue;
        best = p;
        bestAmount = n;
    }
    return best;
}

} // namespace

bool TankPilot::ChestWorthCollecting() {
    game::FishTank* tank = game::FishTank::instance();
    if (!tank) return false;
    const int waiting = tank->GetAvailableCoins(false);
    const int capacity = game::TreasureChest::CurrentCapacity();
    // With a capacity of 100, 25 coins pass (25 * 4 = 100) and 24 do not (96). The first test
    // keeps out an empty chest even at zero capacity.
    return waiting > 0 && (waiting >= capacity || waiting * kWorthQuarters >= capacity);
}

bool TankPilot::UpgradeAffordable() {
    game::FishTankUI* ui = game::FishTankUI::instance();
    engine::Button* upgrade = ui ? ui->unlockButton.get() : nullptr;
    // The button is hidden at the last level.
    return upgrade && upgrade->gameObject().activeSelf() &&
           game::Inventory::Currencies.Get(C::Coins) >= ui->costToUpgrade;
}

bool TankPilot::FoodAffordable() {
    return BestFoodPack() != nullptr;
}

engine::Button* TankPilot::Target() {
    // What is open on the tank screen comes first: the level-up overlay, the collect popup.
    game::FishTankUI* ui = game::FishTankUI::instance();
    // Overlays and popups come before the done flag and the tap limit, so one that opens late is
    // still answered.
    if (ui && ui->fishtankLevelUpOverlay && ui->fishtankLevelUpOverlay->activeInHierarchy())
        return Shown(ScreensBuilder::ButtonFor("DisableLevelUpOverlay"));
    if (engine::Button* b = PopupButton()) return b;
    if (m_done) return nullptr;
    // Tapped does the counting, so asking for a target costs nothing; after 12 taps the next call
    // that gets here ends the visit.
    if (m_taps >= kMaxTapsPerVisit) {
        m_done = true;
        return nullptr;
    }
    const bool chest = ChestWorthCollecting(), upgrade = UpgradeAffordable(),
               food = FoodAffordable();
    if (!chest && !upgrade && !food) {
        // The visit is done only once the main menu is reached; until then each call returns the
        // way back.
        if (StripPanel() == PanelID::MainMenu) {
            m_done = true;
            return nullptr;
        }
        return NavButton(PanelID::MainMenu);
    }
    if (StripPanel() != PanelID::FishTank) return NavButton(PanelID::FishTank);
    // The chest goes first because its coins may make the upgrade or the food affordable by the
    // next call.
    if (chest) return Shown(ScreensBuilder::ButtonFor("CollectChest"));
    // No null check is needed on ui: UpgradeAffordable is true only when the instance and its
    // button exist.
    if (upgrade) return Shown(ui->unlockButton.get());
    if (game::FishFoodPurchase* pack = BestFoodPack())
        return Shown(pack->gameObject().GetComponent<engine::Button>());
    return nullptr;
}

} // namespace app
