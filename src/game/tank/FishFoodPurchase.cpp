/*
 * Sells fish food for coins, up to the room left in the player's stock. Awake writes the pack size
 * and price on the labels. Purchase reads the stock, cuts the pack to fit, charges the amount
 * PriceFor gives, and only then adds the food and saves.
 */
#include "game/tank/FishFoodPurchase.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/economy/Inventory.h"
#include "game/ui/PopupMessageBase.h"

namespace game {

namespace {

void Popup(std::string title, std::string message) {
    PopupMessageBase::PopupInfo info;
    info.title = std::move(title);
    info.message = std::move(message);
    info.confirmButtonText = "Okay!";
    info.popupId = PopupIDs::SingleOption;
    // Without a window the message is dropped and the purchase goes on.
    if (PopupMessageBase* w = PopupMessageBase::Window()) w->PopupOrQueue(std::move(info));
}

} // namespace

int FishFoodPurchase::PriceFor(int cost, int pack, int n) {
    // Keeps a zero pack out of the division below.
    if (pack <= 0) return 0;
    // Single precision on purpose: the shop's prices are defined by this arithmetic.
    const float price = static_cast<float>(cost) / static_cast<float>(pack) * static_cast<float>(n);
    // The cast drops the fraction: cost 100, pack 30 and n 10 give 33.33, so 33.
    return static_cast<int>(price);
}

FishFoodPurchase::FishFoodPurchase() {
    RegisterInvokable("Purchase", [this] { Purchase(); });
}

void FishFoodPurchase::Awake() {
    if (engine::Text* t = descriptionText.get()) t->text = std::to_string(fishFoodToBuy);
    if (engine::Text* t = coinsText.get()) t->text = std::to_string(costInCoins);
}

void FishFoodPurchase::Purchase() {
    using C = Inventory::CurrencyTypes;
    const int max = Inventory::Currencies.Get(C::FishFood_Max);
    const int held = Inventory::Currencies.Get(C::FishFood);
    // With 45 of 50 held and a pack of 10, n is 5; a stock above max makes the room negative,
    // which is raised to 0.
    const int n = std::max(0, std::min(max - held, fishFoodToBuy));
    if (n == 0) {
        Popup("Purchase Failed",
              "You already have " + std::to_string(max) + "/" + std::to_string(max) + " FISH FOOD");
        return;
    }
    // Coins are taken before food is given, so a refused charge leaves the food stock as it was.
    if (!Inventory::Currencies.Subtract(C::Coins, PriceFor(costInCoins, fishFoodToBuy, n), true)) {
        engine::Log::Error("Can't afford " + std::to_string(fishFoodToBuy) +
                           " fish food, and this is not currently handled");
        return;
    }
    Popup("Purchase Successful", "Purchased " + std::to_string(n) + " FISH FOOD");
    Inventory::Currencies.Set(C::FishFood, std::min(max, held + n), true);
    engine::PlayerPrefs::Save(); // a purchase reaches the disk at once
}

} // namespace game
