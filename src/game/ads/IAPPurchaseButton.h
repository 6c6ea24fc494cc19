#pragma once
// A shop button: it shows "看广告" (watch an advertisement) where a price would be and buys
// its product with one rewarded video.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class IAPPurchaseButton : public engine::Component {
public:
    static constexpr std::string_view kWatchAdText = "看广告";

    // ---- designer fields ----
    std::string IAP_ID;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> quantityText; // designer-filled, never changed here

    IAPPurchaseButton();

    // Wired to the button's press.
    void PurchaseIAP();

    void OnEnable() override;
};

// The egg offers' buttons; the egg grant shows the unlock screen instead of a popup.
class EggIAPPurchaseButton : public IAPPurchaseButton {};

} // namespace game
