#pragma once
// The coins counter.
#include "game/hud/HUDInvCurrency.h"

namespace game {

class HUDInvCoins : public HUDInvCurrency {
public:
    CurrencyTypes CurrencyType() const override { return CurrencyTypes::Coins; }
};

} // namespace game
