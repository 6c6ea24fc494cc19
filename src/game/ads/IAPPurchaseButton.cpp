/*
 * A press asks IAPManager for a rewarded video and hands over two callbacks that only play the
 * success or failure sound, so nothing is granted from here. A button without costText still
 * works.
 */
#include "game/ads/IAPPurchaseButton.h"

#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "game/ads/IAPManager.h"

namespace game {

IAPPurchaseButton::IAPPurchaseButton() {
    RegisterInvokable("PurchaseIAP", [this] { PurchaseIAP(); });
}

void IAPPurchaseButton::OnEnable() {
    if (engine::Text* t = costText.get()) t->text = std::string(kWatchAdText);
}

void IAPPurchaseButton::PurchaseIAP() {
    IAPManager::BuyProduct(
        IAP_ID, [](const std::string&) { engine::Audio::Play("UI_Purchase"); },
        [](const std::string&) { engine::Audio::Play("UI_Fail"); });
    engine::Audio::Play("UI_Select");
}

} // namespace game
