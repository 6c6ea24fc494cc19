#pragma once
// A shop button that buys fish food with coins. A pack larger than the tin's free room sells
// only what fits, at the pack's price per unit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class FishFoodPurchase : public engine::Component {
public:
    int fishFoodToBuy = 0;
    int costInCoins = 0;
    engine::Ref<engine::Text> descriptionText, coinsText;

    // The price of n units of a pack (single-precision, truncated toward zero).
    static int PriceFor(int costInCoins, int fishFoodToBuy, int n);

    FishFoodPurchase();
    void Awake() override;
    void Purchase();
};

} // namespace game
