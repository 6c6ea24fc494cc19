#pragma once
// A shop button that sells a character of one rarity for coins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/Egg.h"

namespace engine {
class Text;
}

namespace game {

class EggPurchase : public engine::Component {
public:
    Egg::Rarity rarityToUnlock = Egg::Rarity::Common;
    int coinCost = 100;
    engine::Ref<engine::Text> costText;

    EggPurchase();
    void Awake() override;
    // False when nothing was bought (none left of the rarity, or too few coins).
    bool Purchase();
};

} // namespace game
