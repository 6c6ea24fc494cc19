/*
 * Turns plain shop objects into working buttons: AddShopButton picks the buying component by
 * product and ties it to the labels found below the object, and AddOffer does the same for the
 * starter package. Both look labels up by name, so the button's children must exist before either
 * is called.
 */
#include "content/ShopBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ads/FirstPurchasePackage.h"
#include "game/ads/IAPManager.h"
#include "game/ads/IAPPurchaseButton.h"
#include "game/ads/OneTimeProductButton.h"

namespace content {

namespace {

// Searches depth first and leaves root itself out. The first object with the name ends the search,
// even when it yields no text, so the result can be null.
engine::Text* NamedText(engine::GameObject& root, std::string_view name) {
    for (engine::Transform* t : root.transform().children()) {
        engine::GameObject& child = t->gameObject();
        if (child.name == name) {
            if (auto* text = child.GetComponent<engine::Text>()) return text;
            return child.GetComponentInChildren<engine::Text>(true);
        }
        if (engine::Text* found = NamedText(child, name)) return found;
    }
    return nullptr;
}

} // namespace

void AddShopButton(engine::GameObject& button, const std::string& product) {
    // With the start position 0, rfind matches the prefix at the front of the identifier and
    // nowhere later.
    game::IAPPurchaseButton* buy = product.rfind(game::IAPManager::kEggPrefix, 0) == 0
                                       ? button.AddComponent<game::EggIAPPurchaseButton>()
                                       : button.AddComponent<game::IAPPurchaseButton>();
    buy->IAP_ID = product;
    buy->costText = NamedText(button, "Cost");
    buy->quantityText = NamedText(button, "Quantity");
    // The button is built active: put the price text in now, as showing it would.
    if (engine::Text* cost = buy->costText.get())
        cost->text = std::string(game::IAPPurchaseButton::kWatchAdText);
    if (product == game::IAPManager::kRemoveAds) button.AddComponent<game::RemoveAdsButton>();
    if (product == game::IAPManager::kMegaChest) button.AddComponent<game::MegaChestButton>();
}

void AddOffer(engine::GameObject& button, std::string_view offer) {
    if (offer != kStarterPackageOffer) return;
    auto* fpp = button.AddComponent<game::FirstPurchasePackage>();
    fpp->timerText = NamedText(button, "Timer");
}

} // namespace content
