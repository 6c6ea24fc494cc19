#pragma once
// A counter for whichever currency the designer picks.
#include "game/hud/HUDInvCurrency.h"

namespace game {

class HUDInvGeneric : public HUDInvCurrency {
public:
    CurrencyTypes type = CurrencyTypes::Coins;

    CurrencyTypes CurrencyType() const override { return type; }
};

} // namespace game
