/*
 * Feeds the collect popup's two labels and passes its two buttons to a chest. The amounts are
 * worked out afresh from the tank on each refresh, when the popup is enabled and then in Update,
 * so the labels follow coins earned while it is open. The buttons go to the current stage's chest
 * and do nothing when there is no tank, stage or chest.
 */
#include "game/tank/TreasureChestNotifier.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/ui/Text.h"
#include "game/localisation/LocManager.h"
#include "game/tank/FishTank.h"
#include "game/tank/TankStage.h"
#include "game/tank/TreasureChest.h"

namespace game {

namespace {

TreasureChest* CurrentChest() {
    FishTank* tank = FishTank::instance();
    TankStage* stage = tank ? tank->GetCurrentTankStage() : nullptr;
    return stage ? stage->treasureChest.get() : nullptr;
}

// Coins waiting plus the tutorial's coins the chest carries into its next collection.
int64_t Waiting() {
    FishTank* tank = FishTank::instance();
    if (!tank) return 0;
    int64_t c = tank->GetAvailableCoins(false);
    const TreasureChest* last = TreasureChest::instance();
    if (last && last->getFTUEExtraCoins) c += tank->preFTUECoins;
    return c;
}

// Only when it changes: the label is rebuilt from text.
void Set(const engine::Ref<engine::Text>& label, std::string s) {
    if (engine::Text* t = label.get())
        if (t->text != s) t->text = std::move(s);
}

} // namespace

// With a capacity of 100, 130 waiting coins show as 100 and 60 show as 60.
int TreasureChestNotifier::ShownCoins() {
    return static_cast<int>(std::clamp<int64_t>(Waiting(), 0, TreasureChest::CurrentCapacity()));
}

// Doubling comes before the cap: with a capacity of 100, 60 waiting coins offer 120 and 130 offer
// 200.
int TreasureChestNotifier::DoubledCoins() {
    const int64_t cap = TreasureChest::CurrentCapacity();
    return static_cast<int>(std::clamp<int64_t>(Waiting() * 2, 0, cap * 2));
}

void TreasureChestNotifier::Refresh() {
    Set(coinCountText, "x" + std::to_string(ShownCoins()));
    if (!doubleOfferText) return;
    std::string offer(kDoubleOffer);
    if (LocManager* loc = LocManager::Instance())
        offer = loc->Get(LocManager::Categories::Menu, offer);
    const std::string amount = std::to_string(DoubledCoins());
    // The number goes in after translation, so the lookup phrase stays constant. Each search
    // resumes behind the inserted digits.
    for (size_t at = offer.find('#'); at != std::string::npos;
         at = offer.find('#', at + amount.size()))
        offer.replace(at, 1, amount);
    Set(doubleOfferText, std::move(offer));
}

void TreasureChestNotifier::OnEnable() {
    Refresh();
}

void TreasureChestNotifier::Update() {
    Refresh();
}

void TreasureChestNotifier::Collect() {
    if (TreasureChest* chest = CurrentChest()) chest->Collect(false);
}

void TreasureChestNotifier::CollectDouble() {
    if (TreasureChest* chest = CurrentChest()) chest->CollectDouble();
}

} // namespace game
